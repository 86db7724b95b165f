/*
 * Reads and writes the player's settings and progress in PlayerPrefs, with a default for each
 * value not stored yet. Small typed helpers turn enum members into keys and bools into integers.
 * Sound and music setters also notify listeners, and selecting a level goes through GameData for
 * the valid range and unlocks that level as well.
 */
#include "game/shell/UserData.h"

#include "engine/kv/PlayerPrefs.h"
#include "game/shell/GameData.h"

namespace game {
namespace {

std::string Key(DataKeyName k) { return engine::EnumToString(k); }

// The default is passed as 1 or 0 so that a missing key goes through the same comparison: with def
// true the fallback is 1, and 1 == 1 gives true.
bool GetBool(DataKeyName k, bool def) { return engine::PlayerPrefs::GetInt(Key(k), def ? 1 : 0) == 1; }
void SetBool(DataKeyName k, bool v) { engine::PlayerPrefs::SetInt(Key(k), v ? 1 : 0); }
int GetInt(DataKeyName k, int def) { return engine::PlayerPrefs::GetInt(Key(k), def); }
void SetInt(DataKeyName k, int v) { engine::PlayerPrefs::SetInt(Key(k), v); }

}  // namespace

bool UserData::debug_mode() { return GetBool(DataKeyName::KeyDebugMode, false); }
void UserData::debug_mode(bool v) { SetBool(DataKeyName::KeyDebugMode, v); }

bool UserData::soundOn() { return GetBool(DataKeyName::KeySound, true); }
void UserData::soundOn(bool v) {
    // A listener must use the value it is handed: calling soundOn() inside the handler still
    // returns the old one, as the store is written on the next line.
    soundSettingChanging.Invoke(v);
    SetBool(DataKeyName::KeySound, v);
}

bool UserData::musicOn() { return GetBool(DataKeyName::KeyMusic, true); }
void UserData::musicOn(bool v) {
    musicSettingChanging.Invoke(v);
    SetBool(DataKeyName::KeyMusic, v);
}

bool UserData::vibrateOn() { return GetBool(DataKeyName::KeyVibrate, true); }
void UserData::vibrateOn(bool v) { SetBool(DataKeyName::KeyVibrate, v); }

// Its key is its own name, not a DataKeyName member.
bool UserData::hide_native_when_show_popup() {
    return engine::PlayerPrefs::GetInt("hide_native_when_show_popup", 1) == 1;
}
void UserData::hide_native_when_show_popup(bool v) {
    engine::PlayerPrefs::SetInt("hide_native_when_show_popup", v ? 1 : 0);
}

int UserData::Hint() { return GetInt(DataKeyName::KeyUserHint, 1); }
void UserData::Hint(int v) { SetInt(DataKeyName::KeyUserHint, v); }

int UserData::AmountRewardVideo() { return GetInt(DataKeyName::KeyRewardVideo, 0); }
void UserData::AmountRewardVideo(int v) { SetInt(DataKeyName::KeyRewardVideo, v); }

bool UserData::OfflinePlay() { return GetBool(DataKeyName::KeyOfflinePlay, false); }
void UserData::OfflinePlay(bool v) { SetBool(DataKeyName::KeyOfflinePlay, v); }

bool UserData::LevelLimitTime() { return GetBool(DataKeyName::KeyLevelLimitTime, true); }
void UserData::LevelLimitTime(bool v) { SetBool(DataKeyName::KeyLevelLimitTime, v); }

int UserData::SelectedLevel() { return GetInt(DataKeyName::KeySelectedLevel, 1); }
void UserData::SelectedLevel(int v) {
    int n = static_cast<int>(GameData::Instance().LevelDatas.size());
    // With 30 catalogue rows, 30 is kept while 0 and 31 both become 1. With an empty catalogue n
    // is 0, so every value becomes 1.
    if (v < 1 || v > n) v = 1;
    // Uses the corrected v, so an out-of-range request unlocks level 1 and leaves no flag for a
    // level that does not exist.
    SetLevelState(LevelState::LevelUnlock, v, true);
    SetInt(DataKeyName::KeySelectedLevel, v);
}

std::string UserData::LevelStateKey(LevelState state, int level) {
    return engine::EnumToString(state) + std::to_string(level);
}

void UserData::SetLevelState(LevelState state, int level, bool value) {
    engine::PlayerPrefs::SetInt(LevelStateKey(state, level), value ? 1 : 0);
}

bool UserData::GetLevelState(LevelState state, int level) {
    // This getter writes to the store, but only for level 1's unlock flag. Other flags read false
    // until SetLevelState has set them.
    if (state == LevelState::LevelUnlock && level == 1) SetLevelState(state, 1, true);
    return engine::PlayerPrefs::GetInt(LevelStateKey(state, level), 0) == 1;
}

}  // namespace game
