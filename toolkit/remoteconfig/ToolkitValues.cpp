// The toolkit keys: the defaults registered with the service and the typed reads into fields.
#include <limits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {
namespace {

using K = VornRemoteConfigKey;
using R = VornRemoteConfig;

// Interval keys are whole seconds on the service, kept as floats: a float field reads an integer.
using Target = std::variant<bool R::*, float R::*, std::int32_t R::*, std::string R::*,
                            std::optional<AdKey> R::*, bool*, std::int32_t*>;
// Ties a key to the place its value goes. Member pointers name fields of the component being
// loaded, and plain pointers name the static switches of VornCommonConfig. The alternative held by
// target decides which Reader::Into overload runs.
struct Slot {
    K key;
    Target target;
};

// LoadToolkitValues reads from top to bottom, so this is also the order of its debug listing. A
// new toolkit key needs a row here to be read, and its field must have one of the types in Target.
const Slot kLoadOrder[] = {
    {K::admob_key, &R::AdmobKey},
    {K::applovin_key, &R::ApplovinKey},
    {K::ads_order, &R::AdOrderJson},
    {K::rate_order, &R::RateOrderJson},
    {K::notification_permissions_android, &R::NotificationPermissionsAndroid},
    {K::interval_appopen_from_start, &R::IntervalAppOpenFromStart},
    {K::interval_between_appopen, &R::IntervalBetweenAppOpen},
    {K::interval_between_appopen_interstitial, &R::IntervalBetweenAppOpenInterstitial},
    {K::interval_between_appopen_rewarded, &R::IntervalBetweenAppOpenRewarded},
    {K::interval_interstitial_from_start, &R::IntervalInterstitialFromStart},
    {K::interval_between_interstitial, &R::IntervalBetweenInterstitial},
    {K::interval_between_interstitial_appopen, &R::IntervalBetweenInterstitialAppOpen},
    {K::interval_between_interstitial_rewarded, &R::IntervalBetweenInterstitialRewarded},
    {K::remove_native_ad_when_remove_ads, &R::RemoveNativeAdsWhenRemoveAds},
    {K::max_retry_load_ad, &R::MaxRetryLoadAd},
    {K::wait_addition_retry_load_ad, &R::WaitAdditionRetryLoadAd},
    {K::enable_show_loading_ads, &R::EnableShowLoadingAds},
    {K::enable_custom_show_loading, &R::EnableCustomLoadingShow},
    {K::time_show_loading_ads, &R::TimeShowLoadingAds},
    {K::banner_type, &R::BannerType},
    {K::banner_position, &R::BannerPosition},
    {K::use_collapsible_banner, &R::UseCollapsibleBanner},
    {K::interval_collapsible_banner_from_start, &R::IntervalCollapsibleBannerFromStart},
    {K::hide_banner_when_show_appopen, &R::HideBannerWhenShowAppOpen},
    {K::hide_banner_when_show_interstitial, &R::HideBannerWhenShowInterstitial},
    {K::hide_banner_when_show_rewarded, &R::HideBannerWhenShowRewarded},
    {K::interval_beetween_collasible_banner, &R::IntervalBetweenCollapsibleBanner},
    {K::mrec_position, &R::MrecPosition},
    {K::enable_network_reachable, &VornCommonConfig::EnableNetworkReachable},
    {K::enable_internet_connection, &VornCommonConfig::EnableInternetConnection},
    {K::interval_check_internet_connection, &VornCommonConfig::IntervalCheckInternetConnection},
};

// Registered with the ad settings' values, in registration order.
constexpr K kAdDefaultOrder[] = {K::interval_appopen_from_start,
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
                                 K::enable_custom_show_loading,
                                 K::time_show_loading_ads,
                                 K::banner_type,
                                 K::banner_position,
                                 K::use_collapsible_banner,
                                 K::interval_collapsible_banner_from_start,
                                 K::hide_banner_when_show_appopen,
                                 K::hide_banner_when_show_interstitial,
                                 K::hide_banner_when_show_rewarded,
                                 K::interval_beetween_collasible_banner,
                                 K::mrec_position};

// Only logs. The previous value stays because callers leave the field unassigned after a refusal.
void Refuse(std::string_view key, std::string_view text, std::string_view what) {
    engine::log::Error("VornRemoteConfig: the value \"" + std::string(text) + "\" of \"" +
                       std::string(key) + "\" is " + std::string(what) +
                       "; the previous value stays");
}

// One toolkit value into its field; the text read goes to `shown`. A value the service has no
// text for leaves the field alone.
struct Reader {
    // A reference, so a Reader must not outlive the service; LoadToolkitValues makes a new one for
    // each slot.
    const RemoteConfigService& service;
    std::string key;
    std::string shown;

    bool Readable(const rc::ValueInfo& info, std::string_view what) {
        // Tested first and without a log line, since having no value is normal. Without ad
        // settings, for example, BuildDefaults registers no interval keys, and those fields keep
        // their values unless the service delivers some.
        if (info.source == rc::ValueSource::StaticValue) return false;
        if (info.conversion_successful) return true;
        Refuse(key, shown, what);
        return false;
    }
    void Into(bool& field) {
        rc::ValueInfo info;
        bool value = service.GetBoolean(key, &info);
        // Fetched before Readable runs, because a refusal quotes this text.
        shown = service.GetString(key, nullptr);
        if (Readable(info, "not a boolean")) field = value;
    }
    // Shared by the float and 32-bit overloads. Nothing comes back both for a key without a value
    // and for a failed conversion, and only the second is logged.
    std::optional<std::int64_t> Whole() {
        rc::ValueInfo info;
        std::int64_t value = service.GetLong(key, &info);
        shown = service.GetString(key, nullptr);
        return Readable(info, "not a whole number") ? std::optional(value) : std::nullopt;
    }
    void Into(float& field) {
        // Whole numbers up to 16777216 convert exactly; beyond that a float may round, as 16777217
        // becomes 16777216.
        if (auto v = Whole()) field = static_cast<float>(*v);
    }
    void Into(std::int32_t& field) {
        auto v = Whole();
        // Checked before the cast, which would otherwise change the number: 3000000000 is above
        // 2147483647, so it is refused and the field keeps its value.
        if (v && (*v < std::numeric_limits<std::int32_t>::min() ||
                  *v > std::numeric_limits<std::int32_t>::max()))
            return Refuse(key, shown, "out of the 32-bit range");
        if (v) field = static_cast<std::int32_t>(*v);
    }
    void Into(std::string& field) {
        rc::ValueInfo info;
        shown = service.GetString(key, &info);
        // Text needs no conversion, so only the source matters. An empty text from any other
        // source is a real value and overwrites the field.
        if (info.source != rc::ValueSource::StaticValue) field = shown;
    }
    void Into(std::optional<AdKey>& field) {
        shown = service.GetString(key, nullptr);
        // Empty text means no override was given. Passing it on would log an error, as it is not
        // valid JSON.
        if (shown.empty()) return;
        std::string error;
        // A parsed document replaces the whole AdKey and is not merged: members it lacks end up
        // empty even if an earlier document had set them. A refused document leaves the earlier
        // key in place.
        if (auto parsed = ParseAdKey(shown, error))
            field = std::move(*parsed);
        else
            Refuse(key, shown, "not an AdKey document (" + error + ")");
    }
};

}  // namespace

// Collects the pairs that InitializeRemote registers before fetching. Toolkit defaults come from
// the ad settings and from the current field values, so it has to run before a load overwrites
// those fields.
std::vector<rc::ConfigKeyValue> VornRemoteConfig::BuildDefaults() const {
    std::vector<rc::ConfigKeyValue> defaults;
    auto has = [&defaults](std::string_view key) {
        for (const auto& d : defaults)
            if (d.key == key) return true;
        return false;
    };
    // Custom pairs go in first so that the has check below can find them when a toolkit key
    // repeats one.
    for (const auto& e : customRemoteConfigs) {
        Debug("Custom Remote Config " + e.config.key + " " + e.config.value);
        defaults.push_back({e.config.key, e.config.value});
    }
    auto add = [&](K key, std::string value) {
        std::string name = engine::EnumToString(key);
        // The toolkit key is still read later by LoadToolkitValues, which then sees the custom
        // default unless a fetched value replaces it.
        if (has(name))
            return engine::log::Error("VornRemoteConfig: the custom key \"" + name +
                                      "\" repeats a toolkit key; the custom default is kept");
        defaults.push_back({std::move(name), std::move(value)});
    };
    // Each key of kAdDefaultOrder has a case in AdDefaultText, which makes the unchecked
    // dereference valid.
    if (adSettings)
        for (K key : kAdDefaultOrder) add(key, *AdDefaultText(*adSettings, key));
    // These keys are outside kAdDefaultOrder, so they are registered even when there are no ad
    // settings.
    for (K key : {K::admob_key, K::applovin_key, K::ads_order, K::rate_order}) add(key, "");
    add(K::notification_permissions_android, RemoteText(NotificationPermissionsAndroid));
    add(K::enable_network_reachable, RemoteText(VornCommonConfig::EnableNetworkReachable));
    add(K::enable_internet_connection, RemoteText(VornCommonConfig::EnableInternetConnection));
    // The cast picks the integer overload, as a plain std::int32_t would be ambiguous between the
    // three.
    add(K::interval_check_internet_connection,
        RemoteText(std::int64_t{VornCommonConfig::IntervalCheckInternetConnection}));
    return defaults;
}

void VornRemoteConfig::LoadToolkitValues() {
    Debug("== Init Mobile Ads Remote Config ==");
    // Without a service the fields simply keep what they hold.
    if (!service_) return;
    // Keeps each key with its raw text, including refused ones, for the debug listing after the
    // loop.
    std::vector<std::pair<std::string, std::string>> read;
    for (const Slot& slot : kLoadOrder) {
        Reader reader{*service_, engine::EnumToString(slot.key), {}};
        std::visit(
            [&](auto target) {
                // A pointer to member does not count as a pointer here, so plain pointers to
                // static switches take the first branch and component fields are reached through
                // this.
                if constexpr (std::is_pointer_v<decltype(target)>)
                    reader.Into(*target);
                else
                    reader.Into(this->*target);
            },
            slot.target);
        read.emplace_back(reader.key, reader.shown);
    }
    // Listed only after a successful activation, so loads made offline or by the guard print no
    // values.
    if (EnableDebug && isFetchSuccess_)
        for (const auto& [key, text] : read) VornDebugLog::LogDebug(key, text);
}

void VornRemoteConfig::LoadCustomValues() {
    Debug("== Init Custom Remote Config ==");
    if (!service_) return;
    for (auto& e : customRemoteConfigs) {
        // Overwrites the authored value in place. BuildDefaults registered that value under the
        // same key, so it can come back when nothing was fetched. Unlike the toolkit reads, the
        // source is not checked.
        e.config.value = service_->GetString(e.config.key, nullptr);
        if (EnableDebug) VornDebugLog::LogDebug(e.config.key, e.config.value);
    }
}

}  // namespace VornToolKit
