#pragma once
// One level play: opened at level start, counted into by the advert layer while it runs,
// closed at level end.
#include <cstdint>
#include <optional>
#include <string>

namespace VornToolKit {

struct LevelEvent {
    std::string levelName;                 // "level_" + number
    std::string levelMode;                 // LevelTrackingMode member name
    std::int32_t resourceAmount = 0;       // -1: not tracked
    std::int32_t resourceAmountType2 = 0;  // -1: not tracked
    // Worked out (and the stored flag set) on first read, then reused for every destination.
    std::optional<bool> isFirstTimeStart;
    std::optional<bool> isFirstTimeEnd;
    std::int32_t resourceIn = 0, resourceOut = 0, resourceInType2 = 0, resourceOutType2 = 0;
    std::int32_t result = 0;  // LevelTrackingResult
    std::optional<std::int32_t> isWin;
    std::int32_t playTime = 0;  // whole seconds
    std::int32_t interShow = 0, videoReward = 0, bannerShow = 0, nativeShow = 0, mrecShow = 0,
                 aoaShow = 0;
    double revenueInLevel = 0;
};

}  // namespace VornToolKit
