#pragma once
// Persisted values of the analytics start-up; each key is the member name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Enum.h"

namespace VornToolKit {

enum class VornFirebaseDataKey {
    requestPermissionAndroid13,
    propertyDay,
    propertySession,
    propertyLevel,
    propertyMode
};

struct VornFirebaseData {
    // The notification permission has been asked on this installation.
    static bool GetRequestPermissionAndroid13();
    static void SetRequestPermissionAndroid13(bool asked);
    // Last user-property values sent; -1 (or "") when never.
    static std::int32_t GetPropertyDay();
    static void SetPropertyDay(std::int32_t day);
    static std::int32_t GetPropertySession();
    static void SetPropertySession(std::int32_t session);
    static std::int32_t GetPropertyLevel();
    static void SetPropertyLevel(std::int32_t level);
    static std::string GetPropertyMode();
    static void SetPropertyMode(std::string_view mode);
};

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::VornFirebaseDataKey> {
    using K = VornToolKit::VornFirebaseDataKey;
    static constexpr engine::EnumMember<K> members[] = {
        {K::requestPermissionAndroid13, "requestPermissionAndroid13"},
        {K::propertyDay, "propertyDay"},
        {K::propertySession, "propertySession"},
        {K::propertyLevel, "propertyLevel"},
        {K::propertyMode, "propertyMode"}};
};
