/*
 * Describes the Firebase settings record field by field, loads it from resources and assembles the
 * default remote values for publishing. Load hands out a copy of the stored record.
 * GetDefaultRemoteConfig then joins that record's own values with the ad, rating and common
 * settings its caller passes in, and changes none of them.
 */
#include "toolkit/remoteconfig/FirebaseSettings.h"

#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"

namespace VornToolKit {

VORN_REFLECT(CustomRemoteConfig) {
    r.Field("key", &CustomRemoteConfig::key);
    r.Field("value", &CustomRemoteConfig::value);
}

// The quoted names are separate from the C++ members, so renaming a member leaves the name given
// here as it was. A new member needs its own line here to be described.
VORN_REFLECT(FirebaseSettings) {
    r.Field("debugMode", &FirebaseSettings::debugMode);
    r.Field("enableFirebase", &FirebaseSettings::enableFirebase);
    r.Field("enableRemoteConfig", &FirebaseSettings::enableRemoteConfig);
    r.Field("enableAnalytics", &FirebaseSettings::enableAnalytics);
    r.Field("enableFCM", &FirebaseSettings::enableFCM);
    r.Field("notificationPermissionsAndroid", &FirebaseSettings::notificationPermissionsAndroid);
    r.Field("CustomRemoteConfigs", &FirebaseSettings::CustomRemoteConfigs);
    r.Field("campaignLevelCompleteValid", &FirebaseSettings::campaignLevelCompleteValid);
    r.Field("campaignAdTotalViewValid", &FirebaseSettings::campaignAdTotalViewValid);
    r.Field("campaignAdVideoViewValid", &FirebaseSettings::campaignAdVideoViewValid);
    r.Field("campaignAdInterViewValid", &FirebaseSettings::campaignAdInterViewValid);
    r.Field("campaignDayValid", &FirebaseSettings::campaignDayValid);
    r.Field("campaignSessionValid", &FirebaseSettings::campaignSessionValid);
}

FirebaseSettings FirebaseSettings::Load() {
    auto record = engine::Resources::LoadRecord<FirebaseSettings>("FirebaseSettingsData");
    // The record is copied out, so changes to the result do not reach the loaded one.
    return record ? *record : FirebaseSettings{};
}

std::vector<CustomRemoteConfig> FirebaseSettings::GetDefaultRemoteConfig(
    const AdSettingsDefaults* adSettings, std::string_view rateDefaultOrder,
    const CommonSettings& common) const {
    using K = VornRemoteConfigKey;
    // Working on a copy puts the authored pairs first and leaves the record's own list untouched.
    std::vector<CustomRemoteConfig> out = CustomRemoteConfigs;
    auto add = [&out](K key, std::string value) {
        // The enumerator's name itself becomes the key text.
        out.push_back({engine::EnumToString(key), std::move(value)});
    };
    // Null ad settings drop the whole group below, while the keys after this block are added
    // either way.
    if (adSettings) {
        // Each key listed must have a case in AdDefaultText, because its result is dereferenced
        // unchecked.
        for (K key : {K::interval_appopen_from_start,
                      K::interval_between_appopen,
                      K::interval_between_appopen_interstitial,
                      K::interval_between_appopen_rewarded,
                      K::interval_interstitial_from_start,
                      K::interval_between_interstitial,
                      K::interval_between_interstitial_appopen,
                      K::interval_between_interstitial_rewarded,
                      K::max_retry_load_ad,
                      K::wait_addition_retry_load_ad,
                      K::enable_show_loading_ads,
                      K::time_show_loading_ads,
                      K::banner_type,
                      K::banner_position,
                      K::use_collapsible_banner,
                      K::interval_collapsible_banner_from_start,
                      K::hide_banner_when_show_appopen,
                      K::hide_banner_when_show_interstitial,
                      K::hide_banner_when_show_rewarded,
                      K::interval_beetween_collasible_banner,
                      K::mrec_position,
                      K::admob_key,
                      K::applovin_key,
                      K::ads_order})
            add(key, *AdDefaultText(*adSettings, key));
    }
    add(K::notification_permissions_android, RemoteText(notificationPermissionsAndroid));
    add(K::rate_order, std::string(rateDefaultOrder));
    add(K::enable_network_reachable, RemoteText(common.EnableCheckNetworkReachability));
    add(K::enable_internet_connection, RemoteText(common.EnableCheckInternetConnection));
    // Widening to std::int64_t selects the integer overload of RemoteText, and the braces reject a
    // narrowing source type at compile time.
    add(K::interval_check_internet_connection,
        RemoteText(std::int64_t{common.IntervalCheckConnection}));
    return out;
}

}  // namespace VornToolKit
