// Level, advert and paid-impression events of the analytics facade, built from the level record
// and the advert layer's records.
#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "sdk/firebase/Analytics.h"
#include "toolkit/analytics/AnalyticsNames.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornLevelTracking.h"
#include "toolkit/common/VornCommon.h"

namespace VornToolKit {
namespace {

using L = LevelTrackingEvent;
using A = AdsTrackingEvent;
using P = ParamEventTracking;

// Level events spell flags as "True" and "False", while the advert events use Upper. Merging the
// two helpers would change the reported values.
std::string_view TrueFalse(bool b) {
    return b ? "True" : "False";
}
std::string_view Upper(bool b) {
    return b ? "TRUE" : "FALSE";
}

// Both members are views that own no text, so they must refer to strings that outlive the struct.
// An empty label marks a network that was not recognised.
struct Impression {
    std::string_view event;
    std::string_view label;
};

// The match is exact and case-sensitive: "Admob" gets its own event, while "admob" falls through
// to the general ad_impression with no label.
Impression ImpressionOf(std::string_view network) {
    if (network == "Admob") return {Wire(P::ad_impression_admob), Wire(P::Admob)};
    if (network == "AppLovin") return {Wire(P::ad_impression_max), Wire(P::Applovin)};
    if (network == "IronSource") return {Wire(P::ad_impression_iron), Wire(P::ironSource)};
    return {Wire(P::ad_impression), {}};
}

}  // namespace

void VornAnalytics::LevelStartEvent(VornLevelTracking& tracking) {
    // Without a current level record there is nothing to describe, so the call ends before the
    // record is dereferenced.
    if (!EnableAnalytics || !tracking.eventLevelPlay) return;
    const LevelEvent& e = *tracking.eventLevelPlay;
    std::vector<EventParam> params{{Wire(L::level_name), e.levelName},
                                   {Wire(L::level_mode), e.levelMode}};
    // An amount of -1 means the resource is not reported. Zero is a real amount and is still sent.
    if (e.resourceAmount != -1)
        params.push_back({Wire(L::resource_amount), std::int64_t{e.resourceAmount}});
    if (e.resourceAmountType2 != -1)
        params.push_back({Wire(L::resource_amount_type_2), std::int64_t{e.resourceAmountType2}});
    params.push_back({Wire(L::is_first_time), TrueFalse(tracking.isFirstTimeStart())});
    Report(Wire(L::level_start), params);
}

// Extends the start event's fields with the outcome, play time, advert counts and revenue from the
// same level record.
void VornAnalytics::LevelEndEvent(VornLevelTracking& tracking) {
    if (!EnableAnalytics || !tracking.eventLevelPlay) return;
    const LevelEvent& e = *tracking.eventLevelPlay;
    // Widens to 64 bits so that the counts below are all stored in ParamValue as the same integer
    // type.
    auto integer = [](std::int32_t v) { return ParamValue{std::int64_t{v}}; };
    std::vector<EventParam> params{{Wire(L::level_name), e.levelName},
                                   {Wire(L::level_mode), e.levelMode}};
    // Reports the closing balance, not the opening one: a start of 100 with 30 in and 50 out gives
    // 80. The first operand is widened before the sum, so the arithmetic runs in 64 bits.
    if (e.resourceAmount != -1) {
        params.push_back({Wire(L::resource_amount), std::int64_t{e.resourceAmount} + e.resourceIn -
                                                        std::int64_t{e.resourceOut}});
        params.push_back({Wire(L::resource_in), integer(e.resourceIn)});
        params.push_back({Wire(L::resource_out), integer(e.resourceOut)});
    }
    // The second resource is tested separately, so a level can report either one, both or neither.
    if (e.resourceAmountType2 != -1) {
        params.push_back({Wire(L::resource_amount_type_2), std::int64_t{e.resourceAmountType2} +
                                                               e.resourceInType2 -
                                                               std::int64_t{e.resourceOutType2}});
        params.push_back({Wire(L::resource_in_type_2), integer(e.resourceInType2)});
        params.push_back({Wire(L::resource_out_type_2), integer(e.resourceOutType2)});
    }
    params.push_back({Wire(L::result), integer(e.result)});
    params.push_back({Wire(L::is_first_time), TrueFalse(tracking.isFirstTimeEnd())});
    // Sent as a number, unlike is_first_time just above, which is sent as text.
    params.push_back({Wire(L::is_win), integer(tracking.isWin())});
    params.push_back({Wire(L::play_time), integer(e.playTime)});
    params.push_back({Wire(L::inter_show), integer(e.interShow)});
    params.push_back({Wire(L::video_reward), integer(e.videoReward)});
    params.push_back({Wire(L::banner_show), integer(e.bannerShow)});
    params.push_back({Wire(L::native_show), integer(e.nativeShow)});
    params.push_back({Wire(L::mrec_show), integer(e.mrecShow)});
    params.push_back({Wire(L::aoa_show), integer(e.aoaShow)});
    params.push_back({Wire(L::revenue_in_level), e.revenueInLevel});
    Report(Wire(L::level_end), params);
}

// Builds the event name from the kind, an underscore and the action, so an action of "show" gives
// a name ending in "_show".
void VornAnalytics::ADSEvent(AdsTrackingEvent kind, const AdEventData& data) {
    if (!EnableAnalytics) return;
    std::string eventName;
    eventName.reserve(Wire(kind).size() + 1 + data.AdAction.size());
    eventName.append(Wire(kind)).append(1, '_').append(data.AdAction);
    // The stored key holds kind and action but not the placement, so the first show counts as
    // first once across all placements. It is asked after the analytics check, so a disabled run
    // does not use it up.
    const bool first = FirstTimeFlag(eventName + std::string(Wire(L::is_first_time)));
    const EventParam params[] = {
        {Wire(A::ad_platform), data.AdPlatForm},
        {Wire(A::ad_placement), data.AdPlacement},
        {Wire(A::ad_source), data.AdSource},
        {Wire(A::ad_unit_name), data.AdUnitName},
        {Wire(A::ad_error_message), data.AdErrorMessage},
        {Wire(A::ad_duration), data.AdDuration},
        {Wire(A::ad_first), Upper(first)},
        {Wire(A::internet_status), Upper(VornCommon::IsInternetAvailability())},
        {Wire(A::show_result), data.AdShowResult},
        {Wire(A::ad_distance), data.AdDistance},
        {Wire(A::note), data.AdNote}};
    Report(eventName, params);
}

// Calls the Firebase SDK directly instead of going through Report, which is why
// IsFirebaseInitialized is tested here. The micro value passed in is ignored.
void VornAnalytics::LogAdImpression(std::string_view network, std::string_view adType,
                                    std::string_view mediation, std::string_view adUnit,
                                    double value, double /*microValue*/,
                                    std::string_view currencyCode) {
    if (!EnableAnalytics || !IsFirebaseInitialized) return;
    const Impression impression = ImpressionOf(network);
    LogAdjustEvent(Wire(P::ad_paid), value, currencyCode);
    const sdk::firebase::analytics::Parameter params[] = {{Wire(P::ad_platform), impression.label},
                                                          {Wire(P::ad_source), mediation},
                                                          {Wire(P::ad_unit_name), adUnit},
                                                          {Wire(P::ad_format), adType},
                                                          {Wire(P::value), value},
                                                          {Wire(P::currency), currencyCode}};
    Guarded("Firebase LogEvent",
            [&] { sdk::firebase::analytics::LogEvent(impression.event, params); });
    // AppLovin and IronSource impressions go out twice, under their own event and under the
    // general ad_impression. Admob goes out once under its own name. An unknown network has
    // already used ad_impression as its event, so a second copy would count it twice.
    const bool secondCopy = !impression.label.empty() && impression.label != Wire(P::Admob);
    if (secondCopy)
        Guarded("Firebase LogEvent",
                [&] { sdk::firebase::analytics::LogEvent(Wire(P::ad_impression), params); });
    if (!EnableDebug) return;
    // The micro value in the log is worked out from value: 0.0025 is shown as 2500.
    const std::string desc = engine::text::Format(
        "{0}: {1}; {2}: {3}; {4}: {5}; {6}: {7}; {8}: {9}; {10}: {11}; {12}: {13}",
        Wire(P::ad_platform), impression.label, Wire(P::ad_source), mediation,
        Wire(P::ad_unit_name), adUnit, Wire(P::ad_format), adType, Wire(P::value), value,
        Wire(P::microvalue), value * 1000000, Wire(P::currency), currencyCode);
    LogDebug(impression.event, desc);
    LogDebug(Wire(P::ad_impression), desc);
}

}  // namespace VornToolKit
