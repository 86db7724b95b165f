/*
 * Keeps one LevelEvent record for the level in play and hands it to the analytics. A start
 * replaces the record through Open; an end fills in result and play time through Close, then the
 * report or the caller's callback runs while the record is still filled, and an empty record
 * follows. The first-time and win flags are worked out when first read, and that read also writes
 * the store, so reading one has a lasting effect.
 */
#include "toolkit/analytics/VornLevelTracking.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAnalytics.h"

namespace VornToolKit {
namespace {

// Level 5 gives "level_5", then the mode's text, then the suffix, so each level and mode pair has
// its own flags. Changing any of the parts makes old flags unreachable.
std::string FlagKey(const LevelEvent& e, std::string_view suffix) {
    return e.levelName + e.levelMode + std::string(suffix);
}

}  // namespace

// The latest component to wake takes over the registration.
void VornLevelTracking::Awake() {
    instance = this;
}

void VornLevelTracking::OnDestroy() {
    // Only the registered component clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (instance.get() == this) instance = nullptr;
}

void VornLevelTracking::Open(int levelName, LevelTrackingMode levelMode, int resourceAmount,
                             int resourceAmountType2) {
    isLoged = true;
    // A whole new record also drops the previous level's advert counters and cached flag answers.
    eventLevelPlay = LevelEvent{};
    timeStartLevel = static_cast<float>(engine::Time::time());
    eventLevelPlay->levelName = "level_" + std::to_string(levelName);
    eventLevelPlay->levelMode = std::string(Wire(levelMode));
    eventLevelPlay->resourceAmount = resourceAmount;
    eventLevelPlay->resourceAmountType2 = resourceAmountType2;
}

bool VornLevelTracking::Close(LevelTrackingResult result) {
    RereshLogLevelEvent();
    if (!eventLevelPlay) {
        engine::log::Error("VornLevelTracking: level end without a level start; nothing reported");
        return false;
    }
    eventLevelPlay->result = static_cast<std::int32_t>(result);
    // The cast drops the fraction: a start at 12.0 and an end at 75.5 give 63 seconds.
    eventLevelPlay->playTime = static_cast<std::int32_t>(engine::Time::time() - timeStartLevel);
    return true;
}

void VornLevelTracking::LogLevelStart(int levelName, LevelTrackingMode levelMode,
                                      int resourceAmount, int resourceAmountType2) {
    Open(levelName, levelMode, resourceAmount, resourceAmountType2);
    Guarded("level_start report", [this] {
        if (VornAnalytics* a = VornAnalytics::Instance()) a->LevelStartEvent(*this);
    });
}

void VornLevelTracking::LogCustomLevelStart(int levelName, LevelTrackingMode levelMode,
                                            int resourceAmount, int resourceAmountType2,
                                            const std::function<void()>& actionLogEvent) {
    Open(levelName, levelMode, resourceAmount, resourceAmountType2);
    if (actionLogEvent) Guarded("level start callback", actionLogEvent);
}

void VornLevelTracking::LogLevelEnd(LevelTrackingResult result) {
    // Close has already logged the reason when it returns false.
    if (!Close(result)) return;
    Guarded("level_end report", [this] {
        if (VornAnalytics* a = VornAnalytics::Instance()) a->LevelEndEvent(*this);
    });
    // Must come after the report, which is given this tracker and would otherwise find an empty
    // record.
    RefreshLevelEvent();
}

void VornLevelTracking::LogCustomLevelEnd(LevelTrackingResult result,
                                          const std::function<void()>& actionLogEvent) {
    if (!Close(result)) return;
    if (actionLogEvent) Guarded("level end callback", actionLogEvent);
    RefreshLevelEvent();
}

// The caller must make sure a record is open, since it is dereferenced here. On the first read for
// a key the store gives 0, so the answer is true and 1 is stored; the next record with that key
// gets false. The cached answer keeps repeated reads of one record equal.
bool VornLevelTracking::FirstTime(std::optional<bool>& cached, std::string_view suffix) {
    if (!cached) {
        const std::string key = FlagKey(*eventLevelPlay, suffix);
        cached = engine::PlayerPrefs::GetInt(key, 0) != 1;
        engine::PlayerPrefs::SetInt(key, 1);
    }
    return *cached;
}

bool VornLevelTracking::isFirstTimeStart() {
    // The test for a record comes first because FirstTime and the cached argument both need one.
    return eventLevelPlay && FirstTime(eventLevelPlay->isFirstTimeStart, "FirstTimeStart");
}

bool VornLevelTracking::isFirstTimeEnd() {
    return eventLevelPlay && FirstTime(eventLevelPlay->isFirstTimeEnd, "FirstTimeEnd");
}

// Depends on the record's result, so it has to be read after Close has set it; the first answer is
// kept for the rest of the record.
std::int32_t VornLevelTracking::isWin() {
    if (!eventLevelPlay) return 0;
    LevelEvent& e = *eventLevelPlay;
    if (!e.isWin) {
        const std::string key = FlagKey(e, "result");
        const bool wonBefore = engine::PlayerPrefs::GetInt(key, 0) == 1;
        const bool notTimedOut =
            e.result != static_cast<std::int32_t>(LevelTrackingResult::lose_by_time);
        // Written after wonBefore was read, so the end that sets the flag still yields 0. Without
        // the cache a second read of the same record would turn to 1.
        if (!wonBefore && notTimedOut) engine::PlayerPrefs::SetInt(key, 1);
        e.isWin = wonBefore && notTimedOut ? 1 : 0;
    }
    return *e.isWin;
}

void VornLevelTracking::RefreshLevelEvent() {
    eventLevelPlay = LevelEvent{};
}

void VornLevelTracking::RereshLogLevelEvent() {
    if (!eventLevelPlay && isLoged) eventLevelPlay = LevelEvent{};
}

const LevelEvent& VornLevelTracking::Current() const {
    // A shared default record lets the getters below work without an open record. The returned
    // reference is meant for immediate use, as the next refresh replaces the record behind it.
    static const LevelEvent none{};
    return eventLevelPlay ? *eventLevelPlay : none;
}

std::string VornLevelTracking::levelName() const {
    return Current().levelName;
}
std::string VornLevelTracking::levelMode() const {
    return Current().levelMode;
}
std::int32_t VornLevelTracking::result() const {
    return Current().result;
}
std::int32_t VornLevelTracking::playTime() const {
    return Current().playTime;
}
std::int32_t VornLevelTracking::resourceAmount() const {
    return Current().resourceAmount;
}
std::int32_t VornLevelTracking::resourceAmountType2() const {
    return Current().resourceAmountType2;
}
std::int32_t VornLevelTracking::interShow() const {
    return Current().interShow;
}
std::int32_t VornLevelTracking::videoReward() const {
    return Current().videoReward;
}
std::int32_t VornLevelTracking::bannerShow() const {
    return Current().bannerShow;
}
std::int32_t VornLevelTracking::nativeShow() const {
    return Current().nativeShow;
}
std::int32_t VornLevelTracking::mrecShow() const {
    return Current().mrecShow;
}
std::int32_t VornLevelTracking::aoaShow() const {
    return Current().aoaShow;
}
double VornLevelTracking::revenueInLevel() const {
    return Current().revenueInLevel;
}

}  // namespace VornToolKit
