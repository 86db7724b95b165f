#pragma once
// The record of the level being played: opened at level start, counted into by the advert
// layer while the level runs, closed at level end. Derives three per-device flags (first start,
// first end, win) kept in the store under levelName + levelMode + "FirstTimeStart" /
// "FirstTimeEnd" / "result". Lives on the "VornFirebase" object. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/analytics/LevelEvent.h"
#include "toolkit/analytics/LevelTrackingNames.h"

namespace VornToolKit {

class VornLevelTracking : public engine::Behaviour {
  public:
    static inline engine::Ref<VornLevelTracking> instance;
    static VornLevelTracking* Instance() { return instance.get(); }

    // The open record; the advert layer adds its counters here. None only before the first start.
    std::optional<LevelEvent> eventLevelPlay;
    float timeStartLevel = 0;  // engine time
    bool isLoged = false;      // a start has been logged in this run

    // Opens a record (discarding an unfinished one) and reports "level_start".
    void LogLevelStart(int levelName, LevelTrackingMode levelMode, int resourceAmount,
                       int resourceAmountType2);
    // Closes the record, reports "level_end" and opens a fresh empty one.
    void LogLevelEnd(LevelTrackingResult result);
    // As above, but the caller reports its own event from the callback (errors swallowed).
    void LogCustomLevelStart(int levelName, LevelTrackingMode levelMode, int resourceAmount,
                             int resourceAmountType2, const std::function<void()>& actionLogEvent);
    void LogCustomLevelEnd(LevelTrackingResult result, const std::function<void()>& actionLogEvent);

    // Worked out on first read of a record (setting the stored flag), then reused.
    bool isFirstTimeStart();
    bool isFirstTimeEnd();
    // 1 from the second end with a result other than lose_by_time on; 0 otherwise.
    std::int32_t isWin();

    void RefreshLevelEvent();
    // A new record when there is none but a start has been logged.
    void RereshLogLevelEvent();

    // The open record's fields (defaults when there is none).
    std::string levelName() const;
    std::string levelMode() const;
    std::int32_t result() const;
    std::int32_t playTime() const;
    std::int32_t resourceAmount() const;
    std::int32_t resourceAmountType2() const;
    std::int32_t interShow() const;
    std::int32_t videoReward() const;
    std::int32_t bannerShow() const;
    std::int32_t nativeShow() const;
    std::int32_t mrecShow() const;
    std::int32_t aoaShow() const;
    double revenueInLevel() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void Open(int levelName, LevelTrackingMode levelMode, int resourceAmount,
              int resourceAmountType2);
    // False (logged) when no record can be closed.
    bool Close(LevelTrackingResult result);
    bool FirstTime(std::optional<bool>& cached, std::string_view suffix);
    const LevelEvent& Current() const;
};

}  // namespace VornToolKit
