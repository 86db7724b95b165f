// Start-up, settings and remote overrides, waterfalls, the ads-disabled switch and consent.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "toolkit/ads/AdapterFactory.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/common/WebProbe.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {
namespace {

constexpr const char* kNotConfigured =
    "===> Vorn Ads Plugin is not properly configured. Go to VornPlugins > Mobile Ads to set up "
    "the plugin. See the documentation";
// PlayerPrefs key of the ads-disabled switch. Renaming it would orphan the stored value, and
// CanShowAds would then allow adverts again for players who had them removed.
constexpr const char* kRemoveAds = "RemoveAds";

// The enum member's own name is the storage key, so renaming a member loses the answers already
// stored under it.
std::string ConsentKey(MobileAdsConstants key) { return engine::EnumToString(key); }

UserConsent StoredConsent(MobileAdsConstants key) {
    const std::string name = ConsentKey(key);
    // A missing key has to be told apart from a stored answer, since GetInt alone would return its
    // default of 0 for both.
    if (!engine::PlayerPrefs::HasKey(name)) return UserConsent::Unset;
    return static_cast<UserConsent>(engine::PlayerPrefs::GetInt(name, 0));
}

// The remote configuration when it exists (never created from here).
VornRemoteConfig* Remote() {
    return VornFirebase::instance ? VornFirebase::RemoteConfig() : nullptr;
}

// Replaces the field only when the text names a member of the enum; other text is logged and the
// current value stays. With skipNone, a member whose value is 0 parses correctly but is ignored
// without a log line.
template <class E>
void OverrideEnum(E& field, const std::string& text, const char* key, bool skipNone) {
    auto parsed = engine::EnumTryParse<E>(text);
    if (!parsed) {
        engine::log::Error(std::string("Ads remote value \"") + key + "\": \"" + text +
                           "\" names no member; keeping " + engine::EnumToString(field));
        return;
    }
    if (skipNone && static_cast<int>(*parsed) == 0) return;
    field = *parsed;
}

}  // namespace

VORN_REFLECT(Advertisements) {}

// Creates the object on first use, at most once per world run. If it is destroyed later in the
// same run, callers get null instead of a second object, so the result must be checked.
Advertisements* Advertisements::Instance() {
    const std::uint64_t run = engine::World::Get().serial();
    if (instance) return instance.get();
    if (createdInRun_ == run) return nullptr;
    // Recorded before the object is built, so a nested Instance call during construction returns
    // null and does not create another.
    createdInRun_ = run;
    auto& go = engine::GameObject::Create("MobieAdsScripts");
    go.AddComponent<Advertisements>();
    engine::DontDestroyOnLoad(go);
    // The pointer comes from Awake, which registers the component in instance; nothing here
    // assigns it.
    return instance.get();
}

void Advertisements::Awake() {
    // The first component to wake keeps the role, and a later duplicate does not replace it.
    if (!instance) instance = this;
}

void Advertisements::OnDestroy() {
    // Only the registered component clears the pointer, so destroying a duplicate leaves the
    // working one reachable.
    if (instance.get() == this) instance = nullptr;
}

void Advertisements::Debug(std::string_view line) const {
    if (debug) VornDebugLog::LogDebug(line);
}

void Advertisements::LogDebugGameProces(std::string_view logName, std::string_view message) const {
    if (!VornCommonConst::DisableAllDebugLog) VornDebugLog::LogDebugGameProces(logName, message);
}

// Runs once. The flag is set before InitAdSettings because the consent window may finish much
// later, and a second call in that time must not register the networks again.
void Advertisements::Initialize() {
    if (initialized) return;
    engine::log::Info("======> Start Init Ads");
    VornCommon::Initialize();
    initialized = true;
    InitAdSettings([this] {
        if (VornFirebase::instance) VornFirebase::RequestNotificationPermissionsAndroid13();
        ContinueInitialization();
    });
}

// Loads the settings, registers the enabled networks, then settles consent before handing over to
// completion. Without settings no network is registered, yet completion still runs, so start-up
// finishes with empty waterfalls.
void Advertisements::InitAdSettings(Done completion) {
    LogDebugGameProces("Mobile Ads", "Import Ad Settings");
    ImportAdSettings();
    if (adSettings) {
        // Admob is registered before AppLovin whatever the order in the settings, and this decides
        // which comes first when their ranks are equal.
        for (SupportedAdvertisers network : {SupportedAdvertisers::Admob, SupportedAdvertisers::AppLovin}) {
            const AdvertiserSettings* switches = nullptr;
            for (const auto& a : adSettings->advertiserSettings)
                if (a.advertiser == network) {
                    switches = &a;
                    break;
                }
            if (!switches || !switches->useSDK) continue;
            ICustomAds& adapter = CurrentAdapterFactory()(gameObject(), network);
            // A network enabled without waterfall ranks serves nothing until a document ranks it.
            const MediationSettings* ranks = adSettings->GetAdvertiserSettings(network);
            // The waterfalls hold positions in this vector, so removing or reordering entries
            // requires ApplySettings to run again.
            allAdvertisers.emplace_back(switches->useGDPR, adapter,
                                        ranks ? *ranks : MediationSettings(network),
                                        switches->platformSettings);
        }
    }
    // A stored answer, or no connection, skips the consent window. When offline the answer stays
    // Unset and is passed to the adapters that way.
    if (UserConsentWasSet() || !VornCommon::IsInternetAvailability()) {
        LogDebugGameProces("Mobile Ads", "GDPR was consent and auto pass");
        completion();
        return;
    }
    for (auto& a : allAdvertisers) {
        if (a.useGDPR && a.advertiser == SupportedAdvertisers::Admob && a.advertiserScript) {
            LogDebugGameProces("Mobile Ads", "Show GDPR");
            isGDPRAvailable = true;
            // Completion is moved into the window call, and the return keeps it from also running
            // below. Initialization of the adapters waits until the window calls it.
            a.advertiserScript->ShowBuiltInConsentWindow(std::move(completion));
            return;
        }
    }
    completion();
}

// Copies the local settings first and lays fetched remote values over them, so a failed fetch
// leaves a complete local configuration. Missing settings end the import early and leave the
// fields as they were.
void Advertisements::ImportAdSettings() {
    adSettings = AdSettings::Load();
    if (!adSettings) {
        engine::log::Error(kNotConfigured);
        return;
    }
    const AdSettings& s = *adSettings;
    intervalAppOpenFromStart = s.IntervalAppOpenFromStart;
    intervalBetweenAppOpen = s.IntervalBetweenAppOpen;
    intervalBetweenAppOpenInterstitial = s.IntervalBetweenAppOpenInterstitial;
    intervalBetweenAppOpenRewarded = s.IntervalBetweenAppOpenRewarded;
    intervalInterstitialFromStart = s.IntervalInterstitialFromStart;
    intervalBetweenInterstitial = s.IntervalBetweenInterstitial;
    intervalBetweenInterstitialRewarded = s.IntervalBetweenInterstitialRewarded;
    intervalBetweenInterstitialAppOpen = s.IntervalBetweenInterstitialAppOpen;
    removeNativeAdsWhenRemoveAds = s.RemoveNativeAdsWhenRemoveAds;
    maxRetryLoadAd = s.MaxRetryLoadAd;
    waitAdditionRetryLoadAd = s.WaitAdditionRetryLoadAd;
    enableTestAllDevices = s.enableTestAllDevices;
    enableAppLovinMediationsDebug = s.enableAppLovinMediationsDebug;
    enableLoadingShow = s.enableLoadingShow;
    enableCustomLoadingShow = s.enableCustomLoadingShow;
    timeLoadingShow = s.timeLoadingShow;
    disableAutoShowAppOpenWhenAppPause = s.disableAutoShowAppOpenWhenAppPause;
    adsBannerType = s.bannerType;
    adsBannerPosition = s.bannerPosition;
    useAdmobCollapsibleBanner = s.useAdmobCollapsibleBanner;
    intervalCollapsibleBannerFromStart = s.intervalCollapsibleBannerFromStart;
    intervalBetweenCollapsibleBanner = s.intervalBetweenCollapsibleBanner;
    hideBannerWhenShowAppOpen = s.hideBannerWhenShowAppOpen;
    hideBannerWhenShowInterstitial = s.hideBannerWhenShowInterstitial;
    hideBannerWhenShowRewarded = s.hideBannerWhenShowRewarded;
    loadAdsType = s.loadAdsType;
    appOpenLoadManual = s.appOpenLoadManual;
    rewardLoadManual = s.rewardLoadManual;
    interLoadManual = s.interLoadManual;
    mrecLoadManual = s.mrecLoadManual;
    nativeLoadManual = s.nativeLoadManual;
    adsMrecPosition = s.mrecPosition;

    if (VornRemoteConfig* rc = Remote(); rc && rc->IsFetchSuccess()) {
        // Zero or a negative number counts as not supplied. With a local interval of 30, a remote
        // 0 keeps 30 and a remote 45 replaces it, so an interval cannot be switched off remotely
        // with 0.
        auto positive = [](float& field, float value) {
            if (value > 0) field = value;
        };
        positive(intervalAppOpenFromStart, rc->IntervalAppOpenFromStart);
        positive(intervalBetweenAppOpen, rc->IntervalBetweenAppOpen);
        positive(intervalBetweenAppOpenInterstitial, rc->IntervalBetweenAppOpenInterstitial);
        positive(intervalBetweenAppOpenRewarded, rc->IntervalBetweenAppOpenRewarded);
        positive(intervalInterstitialFromStart, rc->IntervalInterstitialFromStart);
        positive(intervalBetweenInterstitial, rc->IntervalBetweenInterstitial);
        positive(intervalBetweenInterstitialRewarded, rc->IntervalBetweenInterstitialRewarded);
        positive(intervalBetweenInterstitialAppOpen, rc->IntervalBetweenInterstitialAppOpen);
        if (rc->MaxRetryLoadAd > 0) maxRetryLoadAd = rc->MaxRetryLoadAd;
        positive(waitAdditionRetryLoadAd, rc->WaitAdditionRetryLoadAd);
        // Booleans have no value that means not supplied, so after a successful fetch the remote
        // ones replace the local ones even when false.
        removeNativeAdsWhenRemoveAds = rc->RemoveNativeAdsWhenRemoveAds;
        hideBannerWhenShowAppOpen = rc->HideBannerWhenShowAppOpen;
        hideBannerWhenShowInterstitial = rc->HideBannerWhenShowInterstitial;
        hideBannerWhenShowRewarded = rc->HideBannerWhenShowRewarded;
        useAdmobCollapsibleBanner = rc->UseCollapsibleBanner;
        // The three loading-screen values travel together. A positive time shows that the group
        // was supplied; otherwise all three local values stay.
        if (rc->TimeShowLoadingAds > 0) {
            enableLoadingShow = rc->EnableShowLoadingAds;
            enableCustomLoadingShow = rc->EnableCustomLoadingShow;
            timeLoadingShow = rc->TimeShowLoadingAds;
        }
        // Only the banner type skips a member with value 0; for the two positions such a member is
        // applied like the others.
        OverrideEnum(adsBannerType, rc->BannerType, "banner_type", true);
        OverrideEnum(adsBannerPosition, rc->BannerPosition, "banner_position", false);
        OverrideEnum(adsMrecPosition, rc->MrecPosition, "mrec_position", false);
        positive(intervalCollapsibleBannerFromStart, rc->IntervalCollapsibleBannerFromStart);
        positive(intervalBetweenCollapsibleBanner, rc->IntervalBetweenCollapsibleBanner);
    }
    if (adsBannerType == BannerType::None) adsBannerType = s.bannerType;
    // Logging and debug mode each need the local setting on and the global switch off, so the
    // global constants can silence a build whatever its settings say.
    debug = s.debugLog && !VornCommonConst::DisableAllDebugLog;
    debugMode = s.debugMode && !VornCommonConst::DisableAllDebugMode;
}

// Runs after consent is settled, so the adapters start with the stored answers. The waterfalls are
// first built from the settings' ranks, which remain in force if no valid order document follows.
void Advertisements::ContinueInitialization() {
    initialized = true;
    Debug("User GDPR consent is set to: " + engine::EnumToString(GetUserConsent()));
    Debug("User CCPA consent is set to: " + engine::EnumToString(GetCCPAConsent()));
    LogDebugGameProces("Mobile Ads", "Init Ads");
    const UserConsent consent = GetUserConsent(), ccpa = GetCCPAConsent();
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->InitializeAds(consent, ccpa, a.platformSettings);
    ApplySettings();
    LoadRemoteConfigAdOrder();
}

void Advertisements::LoadAdsManual() { ActionLoadAdManual.Invoke(); }

// Only stores the text. It is parsed when LoadRemoteConfigAdOrder runs, which start-up does as its
// last step.
void Advertisements::SetAdOrder(std::string_view json) { adOrderJson = json; }

void Advertisements::LoadRemoteConfigAdOrder() {
    std::string document = adOrderJson;
    const char* source = "SetAdOrder";
    // A document given through SetAdOrder wins, and the remote one is read only when that is
    // empty. The source name is kept so that a parse error says which text was bad.
    if (document.empty()) {
        if (VornRemoteConfig* rc = Remote(); rc && !rc->AdOrderJson.empty()) {
            document = rc->AdOrderJson;
            source = "ads_order";
        }
    }
    if (document.empty()) return;
    std::string error;
    auto order = ParseAdOrder(document, error);
    // A document that fails to parse is dropped as a whole, before any rank is touched.
    if (!order) {
        engine::log::Error(std::string("Ads waterfall document (") + source + "): " + error +
                           "; keeping the settings' ranks");
        return;
    }
    UpdateSettings(*order);
}

void Advertisements::UpdateSettings(const AdOrder& order) {
    const std::pair<SupportedAdTypes, const std::vector<std::string>*> formats[] = {
        {SupportedAdTypes::Banner, &order.OrderBanner},
        {SupportedAdTypes::Interstitial, &order.OrderInterstitial},
        {SupportedAdTypes::Rewarded, &order.OrderReward},
        {SupportedAdTypes::AppOpen, &order.OrderAppOpen},
        {SupportedAdTypes::Native, &order.OrderNative},
        {SupportedAdTypes::MREC, &order.OrderMrec}};
    for (auto [format, names] : formats) {
        // An empty list takes the format away from all networks, because ApplySettings leaves out
        // entries with order 0.
        if (names->empty()) {
            for (auto& a : allAdvertisers) a.mediationSettings.For(format)->order = 0;
            continue;
        }
        for (const std::string& name : *names) {
            auto network = engine::EnumTryParse<SupportedAdvertisers>(name);
            // An unknown name is logged and skipped, and the remaining names in the list still
            // count.
            if (!network) {
                engine::log::Error("Ads waterfall document: \"" + name + "\" in the " +
                                   engine::EnumToString(format) + " list names no network; ignored");
                continue;
            }
            for (auto& a : allAdvertisers) {
                if (a.advertiser != *network) continue;
                AdTypeSettings* rank = a.mediationSettings.For(format);
                rank->order = static_cast<int>(*network) + 1;
                rank->adType = format;
            }
        }
    }
    Debug("File Config Loaded");
    ApplySettings();
}

// Rebuilds the six waterfalls from the ranks, and must run after any change to them. Order 0 means
// not used, and lower numbers come first: with orders 2 and 1 at positions 0 and 1, the list
// becomes 1, 0.
void Advertisements::ApplySettings() {
    for (SupportedAdTypes format :
         {SupportedAdTypes::Banner, SupportedAdTypes::Interstitial, SupportedAdTypes::Rewarded,
          SupportedAdTypes::AppOpen, SupportedAdTypes::Native, SupportedAdTypes::MREC}) {
        std::vector<std::size_t>& list = *Waterfall(format);
        list.clear();
        for (std::size_t i = 0; i < allAdvertisers.size(); ++i)
            if (allAdvertisers[i].mediationSettings.For(format)->order != 0) list.push_back(i);
        // The stable sort keeps registration order for equal ranks, so the choice between them is
        // predictable.
        std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
            return allAdvertisers[a].mediationSettings.For(format)->order <
                   allAdvertisers[b].mediationSettings.For(format)->order;
        });
    }
}

// Returns null for None, so a caller must pass a real format or check the result; ApplySettings
// dereferences it directly.
std::vector<std::size_t>* Advertisements::Waterfall(SupportedAdTypes format) {
    switch (format) {
        case SupportedAdTypes::Banner: return &bannerAdvertisers;
        case SupportedAdTypes::Interstitial: return &interstitialAdvertisers;
        case SupportedAdTypes::Rewarded: return &rewardedAdvertisers;
        case SupportedAdTypes::AppOpen: return &appOpenAdvertisers;
        case SupportedAdTypes::Native: return &nativeAdvertisers;
        case SupportedAdTypes::MREC: return &mrecAdvertisers;
        case SupportedAdTypes::None: break;
    }
    return nullptr;
}

// Turns positions into pointers into allAdvertisers. They are valid only until that vector grows
// or is reordered, so they should not be kept.
std::vector<Advertiser*> Advertisements::Resolve(const std::vector<std::size_t>& list) {
    std::vector<Advertiser*> out;
    out.reserve(list.size());
    for (std::size_t i : list) out.push_back(&allAdvertisers[i]);
    return out;
}

// Looks at the first entry for the network and returns its Android settings, or null if the
// network is not registered or has none. The pointer refers to data held by allAdvertisers.
const PlatformSettings* Advertisements::GetPlatformSettings(SupportedAdvertisers advertiser) const {
    for (const auto& a : allAdvertisers) {
        if (a.advertiser != advertiser) continue;
        for (const auto& p : a.platformSettings)
            if (p.platform == SupportedPlatforms::Android) return &p;
        return nullptr;
    }
    return nullptr;
}

void Advertisements::CheckInternetAvailability(Done success, Done fail) {
    struct Probe {
        // The callbacks are parameters, not lambda captures, so the coroutine frame owns them
        // across the wait, after CheckInternetAvailability has returned.
        static engine::Routine Run(Done success, Done fail) {
            bool answered = false;
            const auto& domains = VornCommonConfig::DomainsCheckInternet;
            // Only the first domain is probed. With an empty list nothing is asked, answered stays
            // false and the fail callback runs.
            if (!domains.empty()) co_await ProbeUrl(domains.front(), 3.0, answered);
            if (answered) {
                if (success) success();
            } else if (fail) {
                fail();
            }
        }
    };
    StartCoroutine(Probe::Run(std::move(success), std::move(fail)));
}

// ---- Ads-disabled switch and consent answers ----

void Advertisements::RemoveAds(bool remove) {
    engine::PlayerPrefs::SetInt(kRemoveAds, remove ? 1 : 0);
    if (!remove) return;
    DestroyBanner();
    DestroyMrec();
    OnRemoveAdsSuccess.Invoke();
}

bool Advertisements::CanShowAds() {
    // A missing key and a stored 0 both mean adverts are allowed; any other stored number blocks
    // them.
    return !engine::PlayerPrefs::HasKey(kRemoveAds) || engine::PlayerPrefs::GetInt(kRemoveAds, 0) == 0;
}

// The answer is stored even before start-up, and ContinueInitialization hands it to the adapters
// then. Afterwards each adapter is told at once and receives both consent answers, not just the
// changed one.
void Advertisements::SetUserConsent(bool accept) {
    engine::PlayerPrefs::SetInt(ConsentKey(MobileAdsConstants::UserConsent),
                                static_cast<int>(accept ? UserConsent::Accept : UserConsent::Deny));
    if (!initialized) return;
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->UpdateConsent(GetUserConsent(), GetCCPAConsent());
}

void Advertisements::SetCCPAConsent(bool accept) {
    engine::PlayerPrefs::SetInt(ConsentKey(MobileAdsConstants::CcpaConsent),
                                static_cast<int>(accept ? UserConsent::Accept : UserConsent::Deny));
    if (!initialized) return;
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->UpdateConsent(GetUserConsent(), GetCCPAConsent());
}

UserConsent Advertisements::GetUserConsent() { return StoredConsent(MobileAdsConstants::UserConsent); }
UserConsent Advertisements::GetCCPAConsent() { return StoredConsent(MobileAdsConstants::CcpaConsent); }
// True for a refusal as well as an acceptance, since it asks only whether an answer is stored.
// InitAdSettings relies on this to avoid asking again.
bool Advertisements::UserConsentWasSet() {
    return engine::PlayerPrefs::HasKey(ConsentKey(MobileAdsConstants::UserConsent));
}
bool Advertisements::CCPAConsentWasSet() {
    return engine::PlayerPrefs::HasKey(ConsentKey(MobileAdsConstants::CcpaConsent));
}

}  // namespace VornToolKit
