// The fixed toolkit events of the analytics facade.
#include <string>

#include "engine/core/Time.h"
#include "toolkit/analytics/AnalyticsNames.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"

namespace VornToolKit {
namespace {

using E = EventNameTracking;
using P = ParamEventTracking;

}  // namespace

// Reads the instance pointer directly and falls back to 0 when there is no VornFirebase object, so
// events can still be built without one.
std::int32_t VornAnalytics::Day() {
    VornFirebase* f = VornFirebase::instance.get();
    return f ? f->userActiveData.UserActiveDay : 0;
}

std::int32_t VornAnalytics::Session() {
    VornFirebase* f = VornFirebase::instance.get();
    return f ? f->userActiveData.UserActiveSession : 0;
}

// VornFirebase::DependencyRoutine calls this after the dependency check has succeeded, so the
// event comes later than the TimeStart from which LoadingEnd measures.
void VornAnalytics::LoadingStart() {
    LogEvent(Wire(E::loading_start));
}

// The loading time is the engine clock now minus the TimeStart set in VornFirebase::Initialize: a
// start of 2.5 and a clock of 6.0 report 3.5. With no VornFirebase object the start is 0, and the
// clock itself is reported.
void VornAnalytics::LoadingEnd() {
    VornFirebase* f = VornFirebase::instance.get();
    const double start = f ? f->TimeStart : 0.0;
    LogEvent(Wire(E::loading_end), Wire(P::loading_time), engine::Time::time() - start);
}

void VornAnalytics::TutorialBegin() {
    LogEvent(Wire(E::tutorial_begin));
}
void VornAnalytics::TutorialComplete() {
    LogEvent(Wire(E::tutorial_complete));
}

// The step becomes part of the event name instead of a parameter, so step 3 and step 4 are two
// different events.
void VornAnalytics::TutorialStep(int step) {
    LogEvent(std::string(Wire(E::tutorial_step_)) + std::to_string(step));
}

// The switch is sent as the integer 1 or 0, a form shared with the music and vibrate settings.
void VornAnalytics::SettingSound(bool on) {
    LogEvent(Wire(E::setting_sound), Wire(P::value), on ? 1 : 0);
}
void VornAnalytics::SettingMusic(bool on) {
    LogEvent(Wire(E::setting_music), Wire(P::value), on ? 1 : 0);
}
void VornAnalytics::SettingVibrate(bool on) {
    LogEvent(Wire(E::setting_vibrate), Wire(P::value), on ? 1 : 0);
}

void VornAnalytics::RateShow(std::string_view position) {
    LogEvent(Wire(E::rate_show), Wire(P::rate_position), position);
}
void VornAnalytics::RateNotNow() {
    LogEvent(Wire(E::rate_notnow));
}
void VornAnalytics::RateSubmit(int star) {
    LogEvent(Wire(E::rate_submit), Wire(P::rate_star), star);
}

// The value goes out with the sign it came with; spending and earning are told apart by the event
// name, not by a negative amount.
void VornAnalytics::SpendVirtualCurrency(std::int64_t value, std::string_view currencyName,
                                         std::string_view itemName) {
    const EventParam params[] = {{Wire(P::day), std::int64_t{Day()}},
                                 {Wire(P::session), std::int64_t{Session()}},
                                 {Wire(P::value), value},
                                 {Wire(P::virtual_currency_name), currencyName},
                                 {Wire(P::item_name), itemName}};
    Report(Wire(E::spend_virtual_currency), params);
}

void VornAnalytics::EarnVirtualCurrency(std::int64_t value, std::string_view currencyName,
                                        std::string_view source) {
    const EventParam params[] = {{Wire(P::day), std::int64_t{Day()}},
                                 {Wire(P::session), std::int64_t{Session()}},
                                 {Wire(P::value), value},
                                 {Wire(P::virtual_currency_name), currencyName},
                                 {Wire(P::source), source}};
    Report(Wire(E::earn_virtual_currency), params);
}

// VornFirebase::StartUpAnalytics calls this after the launch has been counted, so both numbers
// already include the current launch.
void VornAnalytics::GeneralUserActive() {
    const EventParam params[] = {{Wire(P::day), std::int64_t{Day()}},
                                 {Wire(P::session), std::int64_t{Session()}}};
    Report(Wire(E::general_user_active), params);
}

// Holds no first-open check of its own. The caller tests IsUserFirstOpen, and a second call would
// log the event again.
void VornAnalytics::CampaignFirstOpen() {
    LogEvent(Wire(E::campaign_first_open));
}

void VornAnalytics::CrossFrameShow(std::string_view position) {
    LogEvent(Wire(E::cross_frame_show), Wire(P::cross_frame_position), position);
}

void VornAnalytics::CrossListShow(std::string_view position) {
    LogEvent(Wire(E::cross_list_show), Wire(P::cross_list_position), position);
}

// Uses the same position key as CrossFrameShow, so clicks can be set against shows. The list
// events have a separate key, which keeps the two placements apart.
void VornAnalytics::CrossFrameClick(std::string_view position, std::string_view packageName) {
    const EventParam params[] = {{Wire(P::cross_frame_position), position},
                                 {Wire(P::package_name), packageName}};
    Report(Wire(E::cross_frame_click), params);
}

void VornAnalytics::CrossListClick(std::string_view position, std::string_view packageName) {
    const EventParam params[] = {{Wire(P::cross_list_position), position},
                                 {Wire(P::package_name), packageName}};
    Report(Wire(E::cross_list_click), params);
}

}  // namespace VornToolKit
