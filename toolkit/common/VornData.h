#pragma once
// The toolkit's persisted counters; the key text is the member name.
#include <cstdint>

#include "engine/text/Enum.h"

namespace VornToolKit {

enum class VornDataKeyName {
    vornkey_totalLevelcompleted = 0,
    vornkey_totalAdInterView = 1,
    vornkey_totalAdVideoView = 2
};

struct VornData {
    static std::int32_t GetValue(VornDataKeyName key);  // 0 when never written
    static void SetValue(VornDataKeyName key, std::int32_t value);
    // Adds one and returns the new count.
    static std::int32_t IncreaseValue(VornDataKeyName key);
};

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::VornDataKeyName> {
    using T = VornToolKit::VornDataKeyName;
    static constexpr engine::EnumMember<T> members[] = {
        {T::vornkey_totalLevelcompleted, "vornkey_totalLevelcompleted"},
        {T::vornkey_totalAdInterView, "vornkey_totalAdInterView"},
        {T::vornkey_totalAdVideoView, "vornkey_totalAdVideoView"}};
};
