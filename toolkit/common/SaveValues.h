#pragma once
// Persisted values of the rating flow.
#include <cstdint>
#include <string_view>

namespace VornToolKit {

struct SaveValues {
    static constexpr std::string_view kNrOfSessions = "NrOfSessions";
    static constexpr std::string_view kIsVornRated = "isVornRated";
    static constexpr std::string_view kNativeRated = "nativeRated";
    static constexpr std::string_view kLastLevelShowRate = "GetLastLevelShowRate";
    static constexpr std::string_view kLevelRated = "levelRated";

    static std::int32_t GetNumberOfSessions();
    static void IncreaseNumberOfSessions();
    // The player rated the game or chose never to be asked.
    static bool IsRated();
    static void NeverShowPopup();
    static bool IsNativeRated();
    static void SetNativeRated();
    static std::int32_t GetLastLevelShowRate();
    static void SetLastLevelShowRate(std::int32_t level);
    static std::int32_t GetLevelRated();
    static void SetLevelRated(std::int32_t level);
};

}  // namespace VornToolKit
