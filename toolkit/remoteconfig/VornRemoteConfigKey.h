/*
 * Gives each toolkit key a fixed number and a text form. The enum carries the numbers, and the
 * EnumNames specialisation below it pairs each member with its string. The two lists are
 * maintained by hand, so adding, renaming or removing a key means editing both.
 */
#pragma once
// The toolkit's remote keys; the member name is the key text on the service.
#include "engine/text/Enum.h"

namespace VornToolKit {

// The numbers are written out and run from 0 to 32 without gaps; a new member placed mid-list with
// its own number leaves the others unchanged.
enum class VornRemoteConfigKey {
    version_force_update = 0,
    notification_permissions_android = 1,
    rate_type = 2,
    interval_appopen_from_start = 3,
    interval_between_appopen = 4,
    interval_between_appopen_interstitial = 5,
    interval_between_appopen_rewarded = 6,
    banner_type = 7,
    banner_position = 8,
    use_collapsible_banner = 9,
    // The matching field in VornRemoteConfig starts at 60, while the other interval fields there
    // start at 0.
    interval_collapsible_banner_from_start = 10,
    hide_banner_when_show_appopen = 11,
    hide_banner_when_show_interstitial = 12,
    hide_banner_when_show_rewarded = 13,
    // This spelling is also the string in the table; altering that string would name a different
    // key on the service.
    interval_beetween_collasible_banner = 14,
    mrec_position = 15,
    interval_interstitial_from_start = 16,
    interval_between_interstitial = 17,
    interval_between_interstitial_rewarded = 18,
    interval_between_interstitial_appopen = 19,
    // Singular "ad" here, whereas the field RemoveNativeAdsWhenRemoveAds has the plural, so a text
    // search for one misses the other.
    remove_native_ad_when_remove_ads = 20,
    max_retry_load_ad = 21,
    wait_addition_retry_load_ad = 22,
    enable_show_loading_ads = 23,
    // Word order differs from the field EnableCustomLoadingShow.
    enable_custom_show_loading = 24,
    time_show_loading_ads = 25,
    admob_key = 26,
    applovin_key = 27,
    ads_order = 28,
    rate_order = 29,
    // VornRemoteConfig declares no field named after this key or the two that follow.
    enable_network_reachable = 30,
    enable_internet_connection = 31,
    interval_check_internet_connection = 32,
};

}  // namespace VornToolKit

// Stands outside VornToolKit because a template of the engine namespace can be specialised only
// from that namespace or one enclosing it. Keeping it beside the enum makes it visible before any
// code that needs the names.
template <>
struct engine::EnumNames<VornToolKit::VornRemoteConfigKey> {
    using K = VornToolKit::VornRemoteConfigKey;
    // Strings are not derived from the members, and the compiler does not compare them: renaming a
    // member alone leaves the old key text in place. Entries follow the enum's order, which makes
    // a missing one easier to spot.
    static constexpr engine::EnumMember<K> members[] = {
        {K::version_force_update, "version_force_update"},
        {K::notification_permissions_android, "notification_permissions_android"},
        {K::rate_type, "rate_type"},
        {K::interval_appopen_from_start, "interval_appopen_from_start"},
        {K::interval_between_appopen, "interval_between_appopen"},
        {K::interval_between_appopen_interstitial, "interval_between_appopen_interstitial"},
        {K::interval_between_appopen_rewarded, "interval_between_appopen_rewarded"},
        {K::banner_type, "banner_type"},
        {K::banner_position, "banner_position"},
        {K::use_collapsible_banner, "use_collapsible_banner"},
        {K::interval_collapsible_banner_from_start, "interval_collapsible_banner_from_start"},
        {K::hide_banner_when_show_appopen, "hide_banner_when_show_appopen"},
        {K::hide_banner_when_show_interstitial, "hide_banner_when_show_interstitial"},
        {K::hide_banner_when_show_rewarded, "hide_banner_when_show_rewarded"},
        {K::interval_beetween_collasible_banner, "interval_beetween_collasible_banner"},
        {K::mrec_position, "mrec_position"},
        {K::interval_interstitial_from_start, "interval_interstitial_from_start"},
        {K::interval_between_interstitial, "interval_between_interstitial"},
        {K::interval_between_interstitial_rewarded, "interval_between_interstitial_rewarded"},
        {K::interval_between_interstitial_appopen, "interval_between_interstitial_appopen"},
        {K::remove_native_ad_when_remove_ads, "remove_native_ad_when_remove_ads"},
        {K::max_retry_load_ad, "max_retry_load_ad"},
        {K::wait_addition_retry_load_ad, "wait_addition_retry_load_ad"},
        {K::enable_show_loading_ads, "enable_show_loading_ads"},
        {K::enable_custom_show_loading, "enable_custom_show_loading"},
        {K::time_show_loading_ads, "time_show_loading_ads"},
        {K::admob_key, "admob_key"},
        {K::applovin_key, "applovin_key"},
        {K::ads_order, "ads_order"},
        {K::rate_order, "rate_order"},
        {K::enable_network_reachable, "enable_network_reachable"},
        {K::enable_internet_connection, "enable_internet_connection"},
        {K::interval_check_internet_connection, "interval_check_internet_connection"},
    };
};
