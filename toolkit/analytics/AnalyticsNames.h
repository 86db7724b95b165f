/*
 * Holds the analytics catalogue as two scoped enums, one for event names and one for parameter
 * names and labels. Each has an EnumNames table that maps its members to text, so callers can use
 * a checked constant in place of a loose string. A change to a name has to be made in both the
 * enum and its table.
 */
#pragma once
// Event and parameter names of the analytics catalogue; each member name is the text sent.
// Names ending in an underscore are prefixes completed with a number.
#include "engine/text/Enum.h"
#include "toolkit/analytics/Wire.h"

namespace VornToolKit {

// Values follow from position, starting at 0, so inserting a member renumbers those after it. The
// texts do not depend on the numbers.
enum class EventNameTracking {
    general_user_active,
    loading_start,
    loading_end,
    tutorial_begin,
    tutorial_complete,
    // A prefix: step 3 gives tutorial_step_3. The members around it, tutorial_begin and
    // tutorial_complete, are whole names.
    tutorial_step_,
    setting_sound,
    setting_music,
    setting_vibrate,
    rate_show,
    rate_notnow,
    rate_submit,
    spend_virtual_currency,
    earn_virtual_currency,
    // Also a prefix, as is the next member: level 5 gives campaign_level_complete_5 and
    // campaign_levelup_5.
    campaign_level_complete_,
    campaign_levelup_,
    // A whole name among the campaign prefixes; it takes no number.
    campaign_first_open,
    campaign_day_,
    campaign_session_,
    campaign_ad_total_view_,
    campaign_ad_inter_view_,
    campaign_ad_video_view_,
    cross_frame_show,
    cross_list_show,
    cross_frame_click,
    cross_list_click,
};

// Parameter names, plus the paid-impression event names and network labels.
enum class ParamEventTracking {
    // Ordinary parameter names run from here to package_name; the event names and network labels
    // come after them.
    loading_time,
    value,
    day,
    session,
    rate_position,
    rate_star,
    virtual_currency_name,
    item_name,
    source,
    cross_frame_position,
    cross_list_position,
    package_name,
    // From here to ad_paid the members name events, although they sit in the parameter enum.
    ad_impression,
    ad_paid,
    // Network labels, whose capitals are part of the text. This enum spells Applovin, while the
    // AdPlatForm field of AdEventData is described with AppLovin, so the two do not compare equal.
    Admob,
    Applovin,
    ironSource,
    ad_impression_admob,
    ad_impression_max,
    ad_impression_iron,
    // This name and the two after it also exist in AdsTrackingEvent with the same text. Both enums
    // are scoped, so the constants do not clash, but they are different types and cannot be mixed.
    ad_platform,
    ad_source,
    ad_unit_name,
    ad_format,
    currency,
    microvalue,
};

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::EventNameTracking> {
    using E = VornToolKit::EventNameTracking;
    // One row for each of the 26 event names. The trailing underscore of a prefix must be kept in
    // the text too: without it, day 3 would read campaign_day3 in place of campaign_day_3.
    static constexpr engine::EnumMember<E> members[] = {
        {E::general_user_active, "general_user_active"},
        {E::loading_start, "loading_start"},
        {E::loading_end, "loading_end"},
        {E::tutorial_begin, "tutorial_begin"},
        {E::tutorial_complete, "tutorial_complete"},
        {E::tutorial_step_, "tutorial_step_"},
        {E::setting_sound, "setting_sound"},
        {E::setting_music, "setting_music"},
        {E::setting_vibrate, "setting_vibrate"},
        {E::rate_show, "rate_show"},
        {E::rate_notnow, "rate_notnow"},
        {E::rate_submit, "rate_submit"},
        {E::spend_virtual_currency, "spend_virtual_currency"},
        {E::earn_virtual_currency, "earn_virtual_currency"},
        {E::campaign_level_complete_, "campaign_level_complete_"},
        {E::campaign_levelup_, "campaign_levelup_"},
        {E::campaign_first_open, "campaign_first_open"},
        {E::campaign_day_, "campaign_day_"},
        {E::campaign_session_, "campaign_session_"},
        {E::campaign_ad_total_view_, "campaign_ad_total_view_"},
        {E::campaign_ad_inter_view_, "campaign_ad_inter_view_"},
        {E::campaign_ad_video_view_, "campaign_ad_video_view_"},
        {E::cross_frame_show, "cross_frame_show"},
        {E::cross_list_show, "cross_list_show"},
        {E::cross_frame_click, "cross_frame_click"},
        {E::cross_list_click, "cross_list_click"},
    };
};

template <>
struct engine::EnumNames<VornToolKit::ParamEventTracking> {
    using P = VornToolKit::ParamEventTracking;
    // One row for each of the 26 members above, with the text spelled exactly like the member,
    // including the mixed case of ironSource.
    static constexpr engine::EnumMember<P> members[] = {
        {P::loading_time, "loading_time"},
        {P::value, "value"},
        {P::day, "day"},
        {P::session, "session"},
        {P::rate_position, "rate_position"},
        {P::rate_star, "rate_star"},
        {P::virtual_currency_name, "virtual_currency_name"},
        {P::item_name, "item_name"},
        {P::source, "source"},
        {P::cross_frame_position, "cross_frame_position"},
        {P::cross_list_position, "cross_list_position"},
        {P::package_name, "package_name"},
        {P::ad_impression, "ad_impression"},
        {P::ad_paid, "ad_paid"},
        {P::Admob, "Admob"},
        {P::Applovin, "Applovin"},
        {P::ironSource, "ironSource"},
        {P::ad_impression_admob, "ad_impression_admob"},
        {P::ad_impression_max, "ad_impression_max"},
        {P::ad_impression_iron, "ad_impression_iron"},
        {P::ad_platform, "ad_platform"},
        {P::ad_source, "ad_source"},
        {P::ad_unit_name, "ad_unit_name"},
        {P::ad_format, "ad_format"},
        {P::currency, "currency"},
        {P::microvalue, "microvalue"},
    };
};
