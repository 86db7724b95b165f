/*
 * Keeps the rating flow's counters and flags in PlayerPrefs, one key per value, with no copy held
 * in memory here. An unwritten key reads as 0, so a new player starts with no sessions, unrated
 * and with 0 as the last level asked. Renaming a key string would orphan the values already saved
 * under it.
 */
#include "toolkit/common/SaveValues.h"

#include "engine/kv/PlayerPrefs.h"

namespace VornToolKit {

using engine::PlayerPrefs;

std::int32_t SaveValues::GetNumberOfSessions() {
    return PlayerPrefs::GetInt(kNrOfSessions, 0);
}
void SaveValues::IncreaseNumberOfSessions() {
    PlayerPrefs::SetInt(kNrOfSessions, GetNumberOfSessions() + 1);
}
// Only a stored 1 counts as rated.
bool SaveValues::IsRated() {
    return PlayerPrefs::GetInt(kIsVornRated, 0) == 1;
}
void SaveValues::NeverShowPopup() {
    PlayerPrefs::SetInt(kIsVornRated, 1);
}
bool SaveValues::IsNativeRated() {
    return PlayerPrefs::GetInt(kNativeRated, 0) == 1;
}
void SaveValues::SetNativeRated() {
    PlayerPrefs::SetInt(kNativeRated, 1);
}
std::int32_t SaveValues::GetLastLevelShowRate() {
    return PlayerPrefs::GetInt(kLastLevelShowRate, 0);
}
void SaveValues::SetLastLevelShowRate(std::int32_t level) {
    PlayerPrefs::SetInt(kLastLevelShowRate, level);
}
std::int32_t SaveValues::GetLevelRated() {
    return PlayerPrefs::GetInt(kLevelRated, 0);
}
void SaveValues::SetLevelRated(std::int32_t level) {
    PlayerPrefs::SetInt(kLevelRated, level);
}

}  // namespace VornToolKit
