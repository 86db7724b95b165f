/*
 * Defines the enumerations shared by the ad layer and, after the namespace closes, a name table
 * for each, so that values can be turned into text and back. The tables specialise
 * engine::EnumNames and therefore stand outside VornToolKit, after the enums they describe. The
 * settings hand-over depends on them when it writes banner type, banner position and MREC position
 * as names. Enum and table are separate lists, so a new member has to be added to both.
 */
#pragma once
// The ad layer's vocabulary. Numbers are stored and compared; member names are sent to
// analytics, used as stored keys and parsed from remote texts, so both are fixed.
#include "engine/text/Enum.h"

namespace VornToolKit {

// None marks "no format": it is the default of AdTypeSettings, and MediationSettings::For answers
// null for it.
enum class SupportedAdTypes { None = 0, Banner = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, Native = 5, MREC = 6 };
// Zero is a real network here, so "no network chosen" needs another form, such as the
// std::optional taken by Advertisements::LoadBanner.
enum class SupportedAdvertisers { Admob = 0, AppLovin = 1 };
enum class SupportedPlatforms { Android = 0, iOS = 1, Windows = 2 };
// Three states, because Unset (0) must stay distinct from Deny (2): a player who has not answered
// has not refused.
enum class UserConsent { Unset = 0, Accept = 1, Deny = 2 };
// The member UserConsent shares its name with the enum above; scoping keeps them apart, and its
// table entry yields the text "UserConsent".
enum class MobileAdsConstants { UserConsent = 0, CcpaConsent = 1, USE_ADMOB = 2, USE_NATIVE_AD = 3, USE_MREC_AD = 4, USE_APPLOVIN = 5 };
// None and Banner have the same numbers as in SupportedAdTypes, but scoped enums do not convert to
// one another, so mixing them up fails to compile.
enum class BannerType { None = 0, Banner = 1, SmartBanner = 2, Adaptive = 3 };
enum class BannerPosition { Top = 0, Bottom = 1 };
// Zero is BottomCenter, which is also the default in both the settings record and the working
// fields.
enum class MrecPosition {
    BottomCenter = 0, TopCenter = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5,
    Centered = 6, CenterLeft = 7, CenterRight = 8
};
enum class LoadAdsType { Automatic = 0, Manual = 1 };
enum class NativeAdComponentType {
    Image = 0, Icon = 1, AdChoices = 2, HeadlineText = 3, BodyText = 4, AdvertiserText = 5, CTA = 6,
    Store = 7, Price = 8
};
// Zero is the passing verdict and each other value gives one reason for refusal, so compare with
// Co_Eligible instead of treating the number as true or false.
enum class ADConditionShowReult {
    Co_Eligible = 0,
    Ad_Not_Loaded = 1,
    Ad_Removed = 2,
    Not_Enough_Interval_Time_With_Inter = 3,
    Not_Enough_Interval_Time_With_Reward = 4,
    Not_Enough_Interval_Time_With_AppOpen = 5,
    Not_Enough_Interval_Time_From_Start = 6,
};

}  // namespace VornToolKit

// Builds a row from one token: (BannerType, Adaptive) gives {VornToolKit::BannerType::Adaptive,
// "Adaptive"}. Value and text cannot drift apart, but renaming a member also changes its stored or
// transmitted text.
#define VORN_ADS_MEMBER(E, m) {VornToolKit::E::m, #m}

template <>
struct engine::EnumNames<VornToolKit::SupportedAdTypes> {
    // The array takes its length from the rows, so no count needs updating. A static constexpr
    // member is implicitly inline, which lets several source files include this header.
    static constexpr engine::EnumMember<VornToolKit::SupportedAdTypes> members[] = {
        VORN_ADS_MEMBER(SupportedAdTypes, None),         VORN_ADS_MEMBER(SupportedAdTypes, Banner),
        VORN_ADS_MEMBER(SupportedAdTypes, Interstitial), VORN_ADS_MEMBER(SupportedAdTypes, Rewarded),
        VORN_ADS_MEMBER(SupportedAdTypes, AppOpen),      VORN_ADS_MEMBER(SupportedAdTypes, Native),
        VORN_ADS_MEMBER(SupportedAdTypes, MREC)};
};
template <>
struct engine::EnumNames<VornToolKit::SupportedAdvertisers> {
    static constexpr engine::EnumMember<VornToolKit::SupportedAdvertisers> members[] = {
        VORN_ADS_MEMBER(SupportedAdvertisers, Admob), VORN_ADS_MEMBER(SupportedAdvertisers, AppLovin)};
};
template <>
struct engine::EnumNames<VornToolKit::SupportedPlatforms> {
    static constexpr engine::EnumMember<VornToolKit::SupportedPlatforms> members[] = {
        VORN_ADS_MEMBER(SupportedPlatforms, Android), VORN_ADS_MEMBER(SupportedPlatforms, iOS),
        VORN_ADS_MEMBER(SupportedPlatforms, Windows)};
};
template <>
struct engine::EnumNames<VornToolKit::UserConsent> {
    static constexpr engine::EnumMember<VornToolKit::UserConsent> members[] = {
        VORN_ADS_MEMBER(UserConsent, Unset), VORN_ADS_MEMBER(UserConsent, Accept),
        VORN_ADS_MEMBER(UserConsent, Deny)};
};
template <>
struct engine::EnumNames<VornToolKit::MobileAdsConstants> {
    // These texts include stored keys, so a renamed member would no longer find values saved under
    // its old name.
    static constexpr engine::EnumMember<VornToolKit::MobileAdsConstants> members[] = {
        VORN_ADS_MEMBER(MobileAdsConstants, UserConsent),   VORN_ADS_MEMBER(MobileAdsConstants, CcpaConsent),
        VORN_ADS_MEMBER(MobileAdsConstants, USE_ADMOB),     VORN_ADS_MEMBER(MobileAdsConstants, USE_NATIVE_AD),
        VORN_ADS_MEMBER(MobileAdsConstants, USE_MREC_AD),   VORN_ADS_MEMBER(MobileAdsConstants, USE_APPLOVIN)};
};
template <>
struct engine::EnumNames<VornToolKit::BannerType> {
    static constexpr engine::EnumMember<VornToolKit::BannerType> members[] = {
        VORN_ADS_MEMBER(BannerType, None), VORN_ADS_MEMBER(BannerType, Banner),
        VORN_ADS_MEMBER(BannerType, SmartBanner), VORN_ADS_MEMBER(BannerType, Adaptive)};
};
template <>
struct engine::EnumNames<VornToolKit::BannerPosition> {
    static constexpr engine::EnumMember<VornToolKit::BannerPosition> members[] = {
        VORN_ADS_MEMBER(BannerPosition, Top), VORN_ADS_MEMBER(BannerPosition, Bottom)};
};
template <>
struct engine::EnumNames<VornToolKit::MrecPosition> {
    static constexpr engine::EnumMember<VornToolKit::MrecPosition> members[] = {
        VORN_ADS_MEMBER(MrecPosition, BottomCenter), VORN_ADS_MEMBER(MrecPosition, TopCenter),
        VORN_ADS_MEMBER(MrecPosition, TopLeft),      VORN_ADS_MEMBER(MrecPosition, TopRight),
        VORN_ADS_MEMBER(MrecPosition, BottomLeft),   VORN_ADS_MEMBER(MrecPosition, BottomRight),
        VORN_ADS_MEMBER(MrecPosition, Centered),     VORN_ADS_MEMBER(MrecPosition, CenterLeft),
        VORN_ADS_MEMBER(MrecPosition, CenterRight)};
};
template <>
struct engine::EnumNames<VornToolKit::LoadAdsType> {
    static constexpr engine::EnumMember<VornToolKit::LoadAdsType> members[] = {
        VORN_ADS_MEMBER(LoadAdsType, Automatic), VORN_ADS_MEMBER(LoadAdsType, Manual)};
};
template <>
struct engine::EnumNames<VornToolKit::NativeAdComponentType> {
    static constexpr engine::EnumMember<VornToolKit::NativeAdComponentType> members[] = {
        VORN_ADS_MEMBER(NativeAdComponentType, Image),          VORN_ADS_MEMBER(NativeAdComponentType, Icon),
        VORN_ADS_MEMBER(NativeAdComponentType, AdChoices),      VORN_ADS_MEMBER(NativeAdComponentType, HeadlineText),
        VORN_ADS_MEMBER(NativeAdComponentType, BodyText),       VORN_ADS_MEMBER(NativeAdComponentType, AdvertiserText),
        VORN_ADS_MEMBER(NativeAdComponentType, CTA),            VORN_ADS_MEMBER(NativeAdComponentType, Store),
        VORN_ADS_MEMBER(NativeAdComponentType, Price)};
};
template <>
struct engine::EnumNames<VornToolKit::ADConditionShowReult> {
    // The verdict is reported under these texts, so their spelling is part of what analytics
    // receives.
    static constexpr engine::EnumMember<VornToolKit::ADConditionShowReult> members[] = {
        VORN_ADS_MEMBER(ADConditionShowReult, Co_Eligible),
        VORN_ADS_MEMBER(ADConditionShowReult, Ad_Not_Loaded),
        VORN_ADS_MEMBER(ADConditionShowReult, Ad_Removed),
        VORN_ADS_MEMBER(ADConditionShowReult, Not_Enough_Interval_Time_With_Inter),
        VORN_ADS_MEMBER(ADConditionShowReult, Not_Enough_Interval_Time_With_Reward),
        VORN_ADS_MEMBER(ADConditionShowReult, Not_Enough_Interval_Time_With_AppOpen),
        VORN_ADS_MEMBER(ADConditionShowReult, Not_Enough_Interval_Time_From_Start)};
};

#undef VORN_ADS_MEMBER
