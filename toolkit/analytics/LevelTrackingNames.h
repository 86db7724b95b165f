/*
 * Fixes the vocabulary of level reports as enums, so that a misspelt name fails to compile instead
 * of reaching a report. Each enum is paired with a specialisation of engine::EnumNames that maps
 * its members to texts. The two halves are kept in step by hand: a new or renamed member needs its
 * row in the matching table as well.
 */
#pragma once
// Level-tracking vocabularies: event and parameter names, user-property names, play modes and
// results. Member names are the texts sent.
#include "engine/text/Enum.h"
#include "toolkit/analytics/Wire.h"

namespace VornToolKit {

// Events and their parameters share this one type, so the compiler accepts a parameter name such
// as play_time where an event name such as level_end is meant; the caller has to pick the right
// kind.
enum class LevelTrackingEvent {
    level_start,
    level_end,
    funnel_user,
    level_name,
    level_id,
    level_mode,
    resource_amount,
    resource_amount_type_2,
    is_first_time,
    resource_in,
    resource_out,
    resource_in_type_2,
    resource_out_type_2,
    result,
    is_win,
    play_time,
    inter_show,
    video_reward,
    banner_show,
    native_show,
    mrec_show,
    aoa_show,
    revenue_in_level,
    checkpoint,
};

// A type of its own, so SetUserPropertiesData cannot be handed an event or parameter name by
// mistake.
enum class LevelTrackingProperty { up_level, up_mode, day_count, session_count };

// LevelEvent::levelMode holds the member's name, not its number, so reordering leaves such texts
// alone while renaming changes them.
enum class LevelTrackingMode {
    Normal,
    Offer,
    Challenge,
    Hard,
    Hardcode,
    Battle,
    Online,
    Special,
    Easy
};

// Numbered by position: lose_by_time is 0 and win_level is 2. LevelEvent::result stores such a
// number and starts at 0, so moving a member changes what a fresh LevelEvent says.
enum class LevelTrackingResult { lose_by_time, lose_by_logic, win_level, lose_by_incomplete };

}  // namespace VornToolKit

// The specialisations stand outside VornToolKit because C++ accepts them only in a namespace that
// encloses engine::EnumNames.
template <>
struct engine::EnumNames<VornToolKit::LevelTrackingEvent> {
    using L = VornToolKit::LevelTrackingEvent;
    static constexpr engine::EnumMember<L> members[] = {
        {L::level_start, "level_start"},
        {L::level_end, "level_end"},
        {L::funnel_user, "funnel_user"},
        {L::level_name, "level_name"},
        {L::level_id, "level_id"},
        {L::level_mode, "level_mode"},
        {L::resource_amount, "resource_amount"},
        {L::resource_amount_type_2, "resource_amount_type_2"},
        {L::is_first_time, "is_first_time"},
        {L::resource_in, "resource_in"},
        {L::resource_out, "resource_out"},
        {L::resource_in_type_2, "resource_in_type_2"},
        {L::resource_out_type_2, "resource_out_type_2"},
        {L::result, "result"},
        {L::is_win, "is_win"},
        {L::play_time, "play_time"},
        {L::inter_show, "inter_show"},
        {L::video_reward, "video_reward"},
        {L::banner_show, "banner_show"},
        {L::native_show, "native_show"},
        {L::mrec_show, "mrec_show"},
        {L::aoa_show, "aoa_show"},
        {L::revenue_in_level, "revenue_in_level"},
        {L::checkpoint, "checkpoint"},
    };
};

template <>
struct engine::EnumNames<VornToolKit::LevelTrackingProperty> {
    using P = VornToolKit::LevelTrackingProperty;
    static constexpr engine::EnumMember<P> members[] = {{P::up_level, "up_level"},
                                                        {P::up_mode, "up_mode"},
                                                        {P::day_count, "day_count"},
                                                        {P::session_count, "session_count"}};
};

template <>
struct engine::EnumNames<VornToolKit::LevelTrackingMode> {
    using M = VornToolKit::LevelTrackingMode;
    static constexpr engine::EnumMember<M> members[] = {
        {M::Normal, "Normal"}, {M::Offer, "Offer"},       {M::Challenge, "Challenge"},
        {M::Hard, "Hard"},     {M::Hardcode, "Hardcode"}, {M::Battle, "Battle"},
        {M::Online, "Online"}, {M::Special, "Special"},   {M::Easy, "Easy"}};
};

template <>
struct engine::EnumNames<VornToolKit::LevelTrackingResult> {
    using R = VornToolKit::LevelTrackingResult;
    static constexpr engine::EnumMember<R> members[] = {
        {R::lose_by_time, "lose_by_time"},
        {R::lose_by_logic, "lose_by_logic"},
        {R::win_level, "win_level"},
        {R::lose_by_incomplete, "lose_by_incomplete"}};
};
