/*
 * Keeps the analytics values that must outlast a run in PlayerPrefs. Each getter and its setter
 * build their store key from the same enum member through Wire, so the two cannot drift apart.
 * Changing a member's text in EnumNames would leave the values already stored under the old key
 * unread.
 */
#include "toolkit/analytics/VornFirebaseData.h"

#include "engine/kv/PlayerPrefs.h"
#include "toolkit/analytics/Wire.h"

namespace VornToolKit {
namespace {

using K = VornFirebaseDataKey;
using engine::PlayerPrefs;

}  // namespace

bool VornFirebaseData::GetRequestPermissionAndroid13() {
    // A missing key reads as 0 and therefore as not yet asked.
    return PlayerPrefs::GetInt(Wire(K::requestPermissionAndroid13), 0) == 1;
}
void VornFirebaseData::SetRequestPermissionAndroid13(bool asked) {
    PlayerPrefs::SetInt(Wire(K::requestPermissionAndroid13), asked ? 1 : 0);
}
std::int32_t VornFirebaseData::GetPropertyDay() {
    // The -1 fallback keeps a value that was never stored distinct from a stored 0.
    return PlayerPrefs::GetInt(Wire(K::propertyDay), -1);
}
void VornFirebaseData::SetPropertyDay(std::int32_t day) {
    PlayerPrefs::SetInt(Wire(K::propertyDay), day);
}
std::int32_t VornFirebaseData::GetPropertySession() {
    return PlayerPrefs::GetInt(Wire(K::propertySession), -1);
}
void VornFirebaseData::SetPropertySession(std::int32_t session) {
    PlayerPrefs::SetInt(Wire(K::propertySession), session);
}
std::int32_t VornFirebaseData::GetPropertyLevel() {
    return PlayerPrefs::GetInt(Wire(K::propertyLevel), -1);
}
void VornFirebaseData::SetPropertyLevel(std::int32_t level) {
    PlayerPrefs::SetInt(Wire(K::propertyLevel), level);
}
std::string VornFirebaseData::GetPropertyMode() {
    return PlayerPrefs::GetString(Wire(K::propertyMode), "");
}
void VornFirebaseData::SetPropertyMode(std::string_view mode) {
    PlayerPrefs::SetString(Wire(K::propertyMode), mode);
}

}  // namespace VornToolKit
