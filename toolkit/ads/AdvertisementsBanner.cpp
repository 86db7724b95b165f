// Banner passes over the waterfall with fallback, the collapsible allowance, the banner around
// full-screen adverts and connectivity, and the core's MREC operations.
#include "engine/core/Time.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/common/VornCommon.h"

namespace VornToolKit {
namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// Starts a fresh pass over the banner waterfall. Each adapter gets ResetBannerUsage first, because
// Ready passes over one whose BannerAlreadyUsed is true. Clearing hideBanners lets
// BannerDisplayedResult go on to another network after a failure.
void Advertisements::ShowBanner() {
    if (debugMode || !CanShowAds() || !allowShowAds) return;
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->ResetBannerUsage();
    hideBanners = false;
    LoadBanner(std::nullopt);
}

void Advertisements::ShowBanner(BannerType type, BannerPosition position) {
    adsBannerType = type;
    adsBannerPosition = position;
    ShowBanner();
}

void Advertisements::ShowBanner(SupportedAdvertisers preferred) {
    if (!CanShowAds() || !allowShowAds) return;
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->ResetBannerUsage();
    hideBanners = false;
    LoadBanner(preferred);
}

// Tries the preferred network first, without asking whether its banner is ready, then falls back
// to the first ready adapter in waterfall order. A preferred network that is not in the banner
// list, or has no adapter, only costs a log line.
void Advertisements::LoadBanner(std::optional<SupportedAdvertisers> preferred) {
    if (preferred) {
        Advertiser* a = FirstOf(bannerAdvertisers, *preferred);
        if (a && a->advertiserScript) {
            ICustomAds& adapter = *a->advertiserScript;
            Debug("Specific banner loaded from " + adapter.ToString());
            currentBannerAdvertiser = &adapter;
            // The result arrives through the callback, so isBannerOnScreen stays as it was until
            // the adapter answers.
            adapter.ShowBanner([this](bool displayed) { BannerDisplayedResult(displayed); });
            return;
        }
        Debug(engine::EnumToString(*preferred) + " has no banner ads");
    }
    if (ICustomAds* adapter = UseOrder(bannerAdvertisers, SupportedAdTypes::Banner)) {
        Debug("Banner loaded from " + adapter->ToString());
        currentBannerAdvertiser = adapter;
        adapter->ShowBanner([this](bool displayed) { BannerDisplayedResult(displayed); });
        return;
    }
    // Reached when every adapter in the list is missing, unavailable or already used, which is
    // also what ends a chain of failed attempts.
    isBannerOnScreen = false;
    Debug("No Banners Available");
}

void Advertisements::BannerDisplayedResult(bool displayed) {
    if (displayed) {
        isBannerOnScreen = true;
        Debug("Banner is on screen");
        return;
    }
    Debug("Banner failed to load -> trying another advertiser");
    // A hide or destroy may come while a banner is still loading. Without this check, its late
    // failure would start another network and bring a banner back.
    if (hideBanners) {
        Debug("Stop Loading Banners");
        return;
    }
    LoadBanner(std::nullopt);
}

// Shows the banner of the current adapter again, or starts a full pass when none was chosen yet or
// no network has one available.
void Advertisements::ForceShowBanner() {
    if (!allowShowBanner || !CanShowAds() || !allowShowAds) return;
    ICustomAds* current = currentBannerAdvertiser.get();
    if (!current || !IsBannerAvailable()) {
        ShowBanner();
        Debug("Force Load - Show Banner ");
        return;
    }
    // This callback only logs, so a failure here does not move on to another network as
    // BannerDisplayedResult would.
    current->ShowBanner([this](bool displayed) {
        Debug(std::string("Force Show Banner ") + (displayed ? "True" : "False"));
    });
}

// A stamp of 0 means no collapsible banner has been recorded, so only the delay from start
// applies. With a start delay of 30, a spacing of 60 and a stamp of 100, time 140 is refused (40 <
// 60) and time 160 is allowed.
bool Advertisements::CanShowCollapsibleBanner() const {
    if (!useAdmobCollapsibleBanner) return false;
    const float now = Now();
    if (timeShowCollapsibleBanner > 0 && now - timeShowCollapsibleBanner < intervalBetweenCollapsibleBanner)
        return false;
    return now > intervalCollapsibleBannerFromStart;
}

void Advertisements::ShowBannerCollap() {
    // The reload has to come before the show. When the allowance refuses, the call is a plain
    // ForceShowBanner.
    if (CanShowCollapsibleBanner()) ForceReloadBanner();
    ForceShowBanner();
}

// Starts the spacing that CanShowCollapsibleBanner measures. ShowBannerCollap does not set this
// stamp itself.
void Advertisements::SetTimeShowCollapsibleBanner() { timeShowCollapsibleBanner = Now(); }

void Advertisements::ForceReloadBanner() {
    if (!CanShowAds() || !allowShowAds) return;
    for (std::size_t i : bannerAdvertisers)
        if (auto* a = allAdvertisers[i].advertiserScript.get()) a->ForceReloadBanner();
}

void Advertisements::HideBanner() {
    Debug("Hide Banners");
    // Set before the adapters are called, so a failure reported during or after the hide finds the
    // flag and stops the fallback.
    hideBanners = true;
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->HideBanner();
    isBannerOnScreen = false;
}

void Advertisements::DestroyBanner() {
    Debug("Destroy Banners");
    hideBanners = true;
    for (auto& a : allAdvertisers)
        if (a.advertiserScript) a.advertiserScript->DestroyBanner();
    isBannerOnScreen = false;
}

// Falls back to 100 when no adapter has been chosen or the chosen one reports zero or less, so
// callers get a positive height.
float Advertisements::GetBannerHeight() {
    if (ICustomAds* current = currentBannerAdvertiser.get()) {
        const float height = current->BannerHeight();
        if (height > 0) return height;
    }
    return 100;
}

bool Advertisements::IsBannerAvailable() {
    if (!allowShowBanner || !CanShowAds() || !allowShowAds) return false;
    for (std::size_t i : bannerAdvertisers)
        if (auto* a = allAdvertisers[i].advertiserScript.get(); a && a->IsBannerAvailable()) return true;
    return false;
}

// Does nothing until LoadBanner has chosen an adapter. If an MREC was showing and the game still
// wants it, the MREC returns and the banner stays away; otherwise the banner follows after a short
// wait.
void Advertisements::BannerReshow() {
    if (!allowShowBanner || !CanShowAds() || !allowShowAds || !currentBannerAdvertiser) return;
    const AdGameContext& game = AdGameContext::Get();
    const bool gameWantsMrec = game.WantsMrec();
    if (isShowingMrec && gameWantsMrec) {
        ShowMRec(MrecPosition::BottomCenter);
        return;
    }
    if (!isShowingMrec && gameWantsMrec) AdGameContext::Run(game.showMrecAds);
    StartCoroutine(ForceShowBannerLater());
}

engine::Routine Advertisements::ForceShowBannerLater() {
    // The wait runs on real time, so a paused or slowed game does not stretch it. ForceShowBanner
    // checks the switches again afterwards, as ads may have been removed meanwhile.
    co_await engine::WaitForSecondsRealtime(0.5);
    ForceShowBanner();
}

// Remembers that the connection was lost and starts one banner pass on the first update after it
// returns. The lock is cleared before the show, so later online updates do not repeat it.
void Advertisements::Update() {
    if (!VornCommon::IsInternetAvailability()) {
        isLockReloadBanner = true;
        return;
    }
    if (isLockReloadBanner) {
        isLockReloadBanner = false;
        if (allowShowAds && allowShowBanner) ShowBanner();
    }
}

// ---- MREC ----

std::pair<ICustomAds*, bool> Advertisements::IsMrecAvailable() {
    // The adapter can be non-null while the flag is false: UseOrder picks an MREC adapter by
    // network alone, so its load state is asked separately. Callers must test the flag, not the
    // pointer.
    if (!CanShowAds() || !allowShowAds) return {nullptr, false};
    ICustomAds* adapter = UseOrder(mrecAdvertisers, SupportedAdTypes::MREC);
    return {adapter, adapter && adapter->IsMrecAvailable()};
}

bool Advertisements::IsMrecReady() {
    ICustomAds* adapter = UseOrder(mrecAdvertisers, SupportedAdTypes::MREC);
    return adapter && adapter->IsMrecAvailable();
}

void Advertisements::ShowMRec(MrecPosition position) {
    auto [adapter, available] = IsMrecAvailable();
    if (!available) return;
    currentMrecAdvertiser = adapter;
    isShowingMrec = true;
    adsMrecPosition = position;
    adapter->ShowMRec();
}

void Advertisements::ShowMRec(const std::function<void(bool available)>& callback) {
    auto [adapter, available] = IsMrecAvailable();
    if (!available) {
        if (callback) callback(false);
        return;
    }
    // The caller hears the answer before the state changes and before the advert is shown, so it
    // can prepare its layout. This overload leaves adsMrecPosition unchanged.
    if (callback) callback(true);
    currentMrecAdvertiser = adapter;
    isShowingMrec = true;
    adapter->ShowMRec();
}

void Advertisements::HideMrec() {
    if (ICustomAds* current = currentMrecAdvertiser.get()) {
        isShowingMrec = false;
        current->HideMRec();
    }
}

void Advertisements::DestroyMrec() {
    if (ICustomAds* current = currentMrecAdvertiser.get()) {
        isShowingMrec = false;
        current->DestroyMrec();
    }
}

// Leaves isShowingMrec set, unlike HideMrec, so BannerReshow can tell that the MREC was only
// covered and put it back.
void Advertisements::HideMrecForAppOpen() {
    if (!CanShowAds() || !allowShowAds) return;
    if (ICustomAds* current = currentMrecAdvertiser.get()) current->HideMRec();
}

}  // namespace VornToolKit
