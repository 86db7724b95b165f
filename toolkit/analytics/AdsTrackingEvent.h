/*
 * Gives the advert analytics events one fixed vocabulary. The enum supplies typed constants for
 * kinds, actions and parameter names, and the EnumNames specialisation below maps each constant to
 * its text.
 */
#pragma once
// Advert kinds (0-5), advert actions (6-19) and advert parameter names (20-30) of the advert
// analytics events; each member name is the text sent.
#include "engine/text/Enum.h"
#include "toolkit/analytics/Wire.h"

namespace VornToolKit {

// No member has an explicit value, so position sets the number: ad_open is 0, create is 6 and note
// is 30. Inserting a member in the middle shifts all those after it and breaks the ranges given
// above.
enum class AdsTrackingEvent {
    ad_open,
    ad_banner,
    ad_inter,
    ad_reward,
    ad_native,
    ad_mrec,
    create,
    load,
    call_load,
    request,
    loaded,
    load_failed,
    // The native panels write this step into AdAction as the plain text "call_show", so the two
    // spellings must stay equal.
    call_show,
    open,
    opened,
    show_failed,
    clicked,
    closed,
    paid,
    receive,
    ad_platform,
    ad_placement,
    ad_source,
    ad_unit_name,
    ad_error_message,
    ad_duration,
    ad_first,
    internet_status,
    ad_distance,
    show_result,
    note,
};

}  // namespace VornToolKit

// Stands outside VornToolKit because a specialisation of an engine template cannot be declared
// inside an unrelated namespace.
template <>
struct engine::EnumNames<VornToolKit::AdsTrackingEvent> {
    using A = VornToolKit::AdsTrackingEvent;
    // One row for each enum member, in the same order. The compiler does not notice a missing row,
    // so a new member needs its row added by hand.
    static constexpr engine::EnumMember<A> members[] = {
        {A::ad_open, "ad_open"},
        {A::ad_banner, "ad_banner"},
        {A::ad_inter, "ad_inter"},
        {A::ad_reward, "ad_reward"},
        {A::ad_native, "ad_native"},
        {A::ad_mrec, "ad_mrec"},
        {A::create, "create"},
        {A::load, "load"},
        {A::call_load, "call_load"},
        {A::request, "request"},
        {A::loaded, "loaded"},
        {A::load_failed, "load_failed"},
        {A::call_show, "call_show"},
        {A::open, "open"},
        {A::opened, "opened"},
        {A::show_failed, "show_failed"},
        {A::clicked, "clicked"},
        {A::closed, "closed"},
        {A::paid, "paid"},
        {A::receive, "receive"},
        {A::ad_platform, "ad_platform"},
        {A::ad_placement, "ad_placement"},
        {A::ad_source, "ad_source"},
        {A::ad_unit_name, "ad_unit_name"},
        {A::ad_error_message, "ad_error_message"},
        {A::ad_duration, "ad_duration"},
        {A::ad_first, "ad_first"},
        {A::internet_status, "internet_status"},
        {A::ad_distance, "ad_distance"},
        {A::show_result, "show_result"},
        {A::note, "note"},
    };
};
