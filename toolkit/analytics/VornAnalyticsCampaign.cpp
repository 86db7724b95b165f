// Milestone events, user properties and the funnel of the analytics facade.
#include <algorithm>
#include <string>

#include "engine/kv/PlayerPrefs.h"
#include "sdk/firebase/Analytics.h"
#include "toolkit/analytics/AnalyticsNames.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebaseData.h"
#include "toolkit/common/VornData.h"

namespace VornToolKit {
namespace {

using E = EventNameTracking;
using P = ParamEventTracking;
using L = LevelTrackingEvent;

// A count must equal a listed threshold exactly; passing one does not qualify.
bool Contains(const std::vector<std::int32_t>& thresholds, std::int32_t count) {
    return std::find(thresholds.begin(), thresholds.end(), count) != thresholds.end();
}

std::string Numbered(EventNameTracking prefix, std::int32_t n) {
    return std::string(Wire(prefix)) + std::to_string(n);
}

}  // namespace

// Answers true once per key and records that answer in PlayerPrefs, so asking uses up the first
// time. With nothing stored, GetInt gives 0, 1 is written and the result is true; the next call
// reads 1 and returns false.
bool VornAnalytics::FirstTimeFlag(const std::string& key) {
    if (engine::PlayerPrefs::GetInt(key, 0) == 1) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

// Tests the current day against the list without remembering what was sent. With thresholds 1, 3
// and 7, day 3 logs an event ending in "3" and day 4 logs nothing, so the caller decides how often
// a day is tested.
void VornAnalytics::CampaignDay() {
    if (const std::int32_t day = Day(); Contains(campaignDayValid, day))
        LogEvent(Numbered(E::campaign_day_, day));
}

void VornAnalytics::CampaignSession() {
    if (const std::int32_t session = Session(); Contains(campaignSessionValid, session))
        LogEvent(Numbered(E::campaign_session_, session));
}

// Expects a count the caller has already matched against its list, and adds the current day and
// session as parameters.
void VornAnalytics::CampaignEvent(EventNameTracking prefix, std::int32_t count) {
    const EventParam params[] = {{Wire(P::day), std::int64_t{Day()}},
                                 {Wire(P::session), std::int64_t{Session()}}};
    Report(Numbered(prefix, count), params);
}

void VornAnalytics::CampaignLevelComplete() {
    // The stored total goes up on each call, whether or not this count is a milestone.
    const std::int32_t count =
        VornData::IncreaseValue(VornDataKeyName::vornkey_totalLevelcompleted);
    if (Contains(campaignLevelCompleteValid, count))
        CampaignEvent(E::campaign_level_complete_, count);
}

void VornAnalytics::CampaignAdInterView() {
    const std::int32_t count = VornData::IncreaseValue(VornDataKeyName::vornkey_totalAdInterView);
    // Must follow the increase above, because the total is read back from both stored counters and
    // would otherwise miss this view.
    CampaignAdTotalView();
    if (Contains(campaignAdInterViewValid, count)) CampaignEvent(E::campaign_ad_inter_view_, count);
}

void VornAnalytics::CampaignAdVideoView() {
    const std::int32_t count = VornData::IncreaseValue(VornDataKeyName::vornkey_totalAdVideoView);
    CampaignAdTotalView();
    if (Contains(campaignAdVideoViewValid, count)) CampaignEvent(E::campaign_ad_video_view_, count);
}

// Keeps no counter of its own: 3 inter views and 2 video views give a total of 5. Calling it again
// without a new view would test the same total and could send the same milestone twice.
void VornAnalytics::CampaignAdTotalView() {
    const std::int32_t total = VornData::GetValue(VornDataKeyName::vornkey_totalAdInterView) +
                               VornData::GetValue(VornDataKeyName::vornkey_totalAdVideoView);
    if (Contains(campaignAdTotalViewValid, total)) CampaignEvent(E::campaign_ad_total_view_, total);
}

void VornAnalytics::SetUserPropertiesData(LevelTrackingProperty property, std::string_view value) {
    if (!UserPropertiesAllowed()) return;
    Guarded("Firebase SetUserProperty",
            [&] { sdk::firebase::analytics::SetUserProperty(Wire(property), value); });
}

void VornAnalytics::SetPropertyLevel(int level) {
    SetUserPropertiesData(LevelTrackingProperty::up_level, "level_" + std::to_string(level));
}

void VornAnalytics::SetPropertyMode(LevelTrackingMode mode) {
    SetUserPropertiesData(LevelTrackingProperty::up_mode, Wire(mode));
}

// The stored day only moves up, which limits the property to one send per new day. With 3 stored,
// day 3 returns early, while day 4 stores 4 and sends "day_4".
void VornAnalytics::SetPropertyDay() {
    const std::int32_t day = Day();
    if (VornFirebaseData::GetPropertyDay() >= day) return;
    VornFirebaseData::SetPropertyDay(day);
    SetUserPropertiesData(LevelTrackingProperty::day_count, "day_" + std::to_string(day));
}

void VornAnalytics::SetPropertySession() {
    const std::int32_t session = Session();
    if (VornFirebaseData::GetPropertySession() >= session) return;
    VornFirebaseData::SetPropertySession(session);
    SetUserPropertiesData(LevelTrackingProperty::session_count,
                          "session_" + std::to_string(session));
}

void VornAnalytics::SetPropertyUserActive() {
    SetPropertyDay();
    SetPropertySession();
}

void VornAnalytics::FunnelUser(std::string_view checkpoint) {
    // Checked before FirstTimeFlag, so a run with analytics switched off does not use up the
    // checkpoint's first time.
    if (!EnableAnalytics) return;
    const bool first = FirstTimeFlag(std::string(checkpoint) + std::string(Wire(L::checkpoint)));
    const EventParam params[] = {{Wire(L::checkpoint), checkpoint},
                                 {Wire(L::is_first_time), first ? "TRUE" : "FALSE"}};
    Report(Wire(L::funnel_user), params);
}

}  // namespace VornToolKit
