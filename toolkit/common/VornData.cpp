/*
 * Keeps integer counters in PlayerPrefs under each key's enum text, so changing that text orphans
 * the stored count. An increase is a read followed by a write.
 */
#include "toolkit/common/VornData.h"

#include "engine/kv/PlayerPrefs.h"

namespace VornToolKit {

std::int32_t VornData::GetValue(VornDataKeyName key) {
    return engine::PlayerPrefs::GetInt(engine::EnumToString(key), 0);
}

void VornData::SetValue(VornDataKeyName key, std::int32_t value) {
    engine::PlayerPrefs::SetInt(engine::EnumToString(key), value);
}

std::int32_t VornData::IncreaseValue(VornDataKeyName key) {
    std::int32_t value = GetValue(key) + 1;
    SetValue(key, value);
    return value;
}

}  // namespace VornToolKit
