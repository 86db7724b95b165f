/*
 * Requests a native ad, holds it, and hands out its texts and pictures as NativeAdData. Results
 * reach OnLoaded or OnFailed through the queue that Update drains; Update also starts the delayed
 * retry after a failure and loads again when the connection returns. isNativeAdLoading and
 * nativeAdReady block a new request while one is running or a loaded ad has not been fetched.
 * GetNativeAdData clears nativeAdReady, which opens the way for the next load. Views are
 * registered after loading, since each load empties the slot list.
 */
#include "toolkit/ads/NativeAdController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "sdk/admob/NativeAd.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/ReloadPolicy.h"
#include "toolkit/common/VornCommon.h"

namespace VornToolKit {

namespace ads = sdk::admob;

namespace {

Advertisements* Core() { return Advertisements::instance.get(); }

ads::NativeAdAsset AssetOf(NativeAdComponentType type) {
    switch (type) {
        case NativeAdComponentType::Image: return ads::NativeAdAsset::Image;
        case NativeAdComponentType::Icon: return ads::NativeAdAsset::Icon;
        case NativeAdComponentType::AdChoices: return ads::NativeAdAsset::AdChoices;
        case NativeAdComponentType::HeadlineText: return ads::NativeAdAsset::Headline;
        case NativeAdComponentType::BodyText: return ads::NativeAdAsset::Body;
        case NativeAdComponentType::AdvertiserText: return ads::NativeAdAsset::Advertiser;
        case NativeAdComponentType::CTA: return ads::NativeAdAsset::CallToAction;
        case NativeAdComponentType::Store: return ads::NativeAdAsset::Store;
        case NativeAdComponentType::Price: return ads::NativeAdAsset::Price;
    }
    // Slot numbers are cast to this type, so a value that matches no case is possible and is
    // treated as an image.
    return ads::NativeAdAsset::Image;
}

// The index fills the upper 32 bits and the generation the lower: index 2 with generation 3 gives
// 0x0000000200000003. Views that share an index but differ in generation thus get different ids.
std::uint64_t PackedId(const engine::GameObject& view) {
    const engine::ObjectId id = view.id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

// Opened, closed and clicked from the SDK, brought onto the main thread.
class NativeAdController::Listener final : public ads::AdListener {
  public:
    Listener(NativeAdController& owner) : owner_(owner), queue_(owner.queue_) {}
    void OnAdOpened() override {
        // One SDK callback yields two events, a click and then an open, both sent from the same
        // record with only its action changed.
        queue_->Post([o = &owner_] {
            const Texts& t = o->LogTexts();
            engine::log::Info(t.opening);
            engine::log::Info(t.click);
            AdEventData d = o->Record(false);
            d.AdAction = "clicked";
            if (auto* core = Core()) core->HandleNativeClicked(d);
            d.AdAction = "open";
            if (auto* core = Core()) core->HandleNativeOpen(d);
        });
    }
    void OnAdClosed() override {
        queue_->Post([o = &owner_] { engine::log::Info(o->LogTexts().closed); });
    }

  private:
    NativeAdController& owner_;
    std::shared_ptr<MainThreadQueue> queue_;
};

VORN_REFLECT(NativeAdController) {
    r.Field("maxRetryCount", &NativeAdController::maxRetryCount);
    r.Field("waitAdditionRetryLoadAd", &NativeAdController::waitAdditionRetryLoadAd);
    r.Field("nativeId", &NativeAdController::nativeId);
    r.Field("reloadTimeOfNativeAd", &NativeAdController::reloadTimeOfNativeAd);
    r.Op("LoadNativeAd", &NativeAdController::LoadNativeAd);
}
VORN_REFLECT(NativeCollapAdController) { r.Base<NativeAdController>(); }
VORN_REFLECT(NativeInterAdController) { r.Base<NativeAdController>(); }
VORN_REFLECT(NativeMenuAdController) { r.Base<NativeAdController>(); }

NativeAdController::NativeAdController() : listener_(std::make_unique<Listener>(*this)) {}

NativeAdController::~NativeAdController() {
    queue_->Close();
    // Runs while listener_ still exists, since the ad holds a raw pointer to it.
    DestroyAd();
}

void NativeAdController::OnDestroy() { queue_->Close(); }

void NativeAdController::DestroyAd() {
    if (nativeAd_) nativeAd_->Destroy();
    nativeAd_.reset();
}

AdEventData NativeAdController::Record(bool withSource) const {
    AdEventData d;
    d.AdPlatForm = "Admob";
    d.AdUnitName = nativeId;
    if (withSource) d.AdSource = "Admob";
    return d;
}

// Only stores the strings; they reach the SDK as extras of the next request.
void NativeAdController::SetConsent(std::string c, std::string ccpa, std::string families) {
    consent = std::move(c);
    ccpaConsent = std::move(ccpa);
    designedForFamilies = std::move(families);
}

// The list may hold as many entries as the limit. With a limit of 6, six registered slots still
// pass; the seventh, which completes slots 0 to 6, makes this false until the next load clears the
// list.
bool NativeAdController::WithinSlots() const {
    return static_cast<int>(ListNativeAdComponentTypes.size()) <= SlotLimit();
}

void NativeAdController::LoadNativeAd() {
    Advertisements* core = Core();
    // Removing ads stops native ads only when the core's removeNativeAdsWhenRemoveAds is set.
    if (core && core->removeNativeAdsWhenRemoveAds && !Advertisements::CanShowAds()) return;
    // TakeUnitId is asked once, and even an empty answer is kept.
    if (!idTaken_) {
        nativeId = TakeUnitId();
        idTaken_ = true;
    }
    if (nativeId.empty()) return;
    if (!VornCommon::IsInternetAvailability()) {
        // Tells Update to try again once there is a connection.
        isLockReloadNatve = true;
        return;
    }
    AdEventData d = Record(true);
    d.AdAction = "call_load";
    if (core) core->HandleNativeCallLoad(d);
    // The call_load event above therefore counts every attempt that gets this far, while the
    // request event below counts only real requests.
    if (isNativeAdLoading || nativeAdReady) return;
    currentNativeAd.reset();
    DestroyAd();
    nativeAdReady = false;
    // Must be set before Load: a result delivered on the main thread is handled at once and clears
    // it again.
    isNativeAdLoading = true;
    engine::log::Info(LogTexts().request);
    d.AdAction = "request";
    if (core) core->HandleNativeRequest(d);
    ads::AdRequest request;
    request.add_extra("npa", consent);
    request.add_extra("is_designed_for_families", designedForFamilies);
    request.add_extra("rdp", ccpaConsent);
    // The callback holds its own share of the queue. If it arrives after this controller has
    // closed the queue, Post drops the call and the controller pointer is never followed.
    auto queue = queue_;
    ads::NativeAd::Load(nativeId, request, [this, queue](std::unique_ptr<ads::NativeAd> ad,
                                                         std::optional<ads::LoadAdError> error) {
        // std::function needs a callable that can be copied, which a captured unique_ptr would
        // prevent, so the ad travels inside a shared_ptr.
        auto held = std::make_shared<std::unique_ptr<ads::NativeAd>>(std::move(ad));
        queue->Post([this, held, error] {
            // An error wins even if an ad came with it, and a missing ad without an error is a
            // failure with an empty message.
            if (*held && !error)
                OnLoaded(std::move(*held));
            else
                OnFailed(error ? error->message : std::string());
        });
    });
}

void NativeAdController::OnLoaded(std::unique_ptr<ads::NativeAd> ad) {
    DestroyAd();
    nativeAd_ = std::move(ad);
    nativeAd_->SetAdListener(listener_.get());
    nativeAdReady = true;
    isNativeAdLoading = false;
    // Frees all slots, so the views for the new ad can register from slot 0 and WithinSlots holds
    // again.
    ListNativeAdComponentTypes.clear();
    AdEventData d = Record(false);
    d.AdAction = "loaded";
    if (auto* core = Core()) core->HandleNativeLoaded(d);
    engine::log::Info(LogTexts().loaded);
    // Comes last, so that whoever is notified already finds the ad ready and the slots empty.
    AfterLoaded();
}

void NativeAdController::OnFailed(const std::string& message) {
    engine::log::Info(std::string(LogTexts().failed) + message);
    // An exception from reporting must not skip the lines below, or isNativeAdLoading would stay
    // set and block every later load.
    try {
        AdEventData d = Record(false);
        d.AdErrorMessage = Advertisements::ConvertErrorMessage(message);
        d.AdAction = "load_failed";
        if (auto* core = Core()) core->HandleNativeAdLoadFailed(d);
    } catch (const std::exception& e) {
        engine::log::Warning(e.what());
    }
    isNativeAdLoading = false;
    // An empty delay means no retry. Otherwise the flag hands the delay to Update, which starts
    // the timer.
    if (auto delay = NextRetryDelay(currentRetryNativeAd, maxRetryCount, waitAdditionRetryLoadAd, kAdmobRetryBase)) {
        engine::log::Info(std::string(LogTexts().retry) + std::to_string(currentRetryNativeAd));
        reloadTimeOfNativeAd = *delay;
        nativeAdFailedToLoad = true;
    }
}

void NativeAdController::Update() {
    queue_->Drain();
    // Reading the flag also clears it, so one failure schedules one load and not one per frame.
    if (std::exchange(nativeAdFailedToLoad, false))
        Invoke("LoadNativeAd", [this] { LoadNativeAd(); }, reloadTimeOfNativeAd);
    if (!VornCommon::IsInternetAvailability()) {
        // Being offline resets the retry count, so the retries start afresh when the connection is
        // back.
        currentRetryNativeAd = 0;
    } else if (std::exchange(isLockReloadNatve, false) && !IsNativeAdAvailable()) {
        LoadNativeAd();
    }
}

bool NativeAdController::IsNativeAdAvailable() { return WithinSlots() && nativeAd_ && nativeAdReady; }

// The first call after a load builds the data and marks the ad as used; further calls return the
// same data until the next load resets it. With the slot list over its limit the answer is empty.
// The call_show event is sent in every case that has a core, with the availability worked into its
// result.
std::optional<NativeAdData> NativeAdController::GetNativeAdData() {
    Advertisements* core = Core();
    AdEventData d = Record(true);
    d.AdAction = "call_show";
    const bool available = IsNativeAdAvailable();
    if (core) {
        d.AdShowResult = engine::EnumToString(core->AdConditionShowReult(SupportedAdTypes::Native, available));
        core->HandleNativeAdCallShow(d);
    }
    if (!WithinSlots()) return std::nullopt;
    if (core) core->HandNativeShowing();
    if (!nativeAd_ || !nativeAdReady) return currentNativeAd;
    // Only the flag is cleared. The ad itself stays held, so views can still be registered with it
    // and its listener still works.
    nativeAdReady = false;
    NativeAdData data;
    if (auto icon = nativeAd_->icon()) data.IconTexture = icon->sprite;
    if (auto choices = nativeAd_->adchoices_icon()) data.IconAdChoicesTexture = choices->sprite;
    data.HeadlineText = nativeAd_->headline();
    data.BodyText = nativeAd_->body();
    data.AdvertiserText = nativeAd_->advertiser();
    data.CallToActionText = nativeAd_->call_to_action();
    for (const auto& image : nativeAd_->images()) data.ImageTextures.push_back(image.sprite);
    data.Store = nativeAd_->store();
    data.StarRating = nativeAd_->star_rating();
    currentNativeAd = data;
    reloadTimeOfNativeAd = 0;
    return currentNativeAd;
}

void NativeAdController::NativeAdRegisterViewObject(NativeAdComponentType type, engine::GameObject& view) {
    if (nativeAd_) nativeAd_->RegisterView(AssetOf(type), PackedId(view));
}

// Gives the view the lowest free slot: with 0 and 1 taken it becomes type 2. The asset thus
// depends on the order of the calls, not on the view. Once 0 to SlotLimit are all taken, nothing
// happens.
void NativeAdController::NativeAdRegisterViewObject(engine::GameObject& view) {
    for (int slot = 0; slot <= SlotLimit(); ++slot) {
        const auto type = static_cast<NativeAdComponentType>(slot);
        if (std::find(ListNativeAdComponentTypes.begin(), ListNativeAdComponentTypes.end(), type) !=
            ListNativeAdComponentTypes.end())
            continue;
        ListNativeAdComponentTypes.push_back(type);
        NativeAdRegisterViewObject(type, view);
        return;
    }
}

// ---- The three placements ----

namespace {
// The texts are matched to the members of Texts by position, so their order matters. The failed
// and retry texts end in a space because OnFailed appends the message or the count.
const NativeAdController::Texts kCollap{"==> Native Collap Ad Request", "==> Native Collap Ad Loaded",
                                        "==>  Handle On Native Collap Ads Load Failed ",
                                        "===> Admob RETRY Native Collap Ad ", "==> Native Collap Ad Opening",
                                        "==> Native Collap Ad Click", "==> Native Collap Ad Closed"};
const NativeAdController::Texts kInter{"==> Native Inter Ad Request", "==> Native Inter Ad Loaded",
                                       "==>  Handle On Native Inter Ads Load Failed ",
                                       "===> Admob RETRY Native Inter Ad ", "==> Native Inter Ad Opening",
                                       "==> Native Inter Ad Click", "==> Native Inter Ad Closed"};
const NativeAdController::Texts kMenu{"==> Admob Native Menu Request", "==> Admob Native Menu Loaded",
                                      "==>  Handle On Native Menu Ads Load Failed ",
                                      "==> Admob Native Menu RETRY Native Ad ", "==> Native Menu Ad Opening",
                                      "==> Admob Native Menu Click", "==> Native Menu Ad Closed"};
}  // namespace

void NativeCollapAdController::Awake() { instance = this; }
std::string NativeCollapAdController::TakeUnitId() { return AdGameContext::Get().NativeCollapID(); }
const NativeAdController::Texts& NativeCollapAdController::LogTexts() const { return kCollap; }

void NativeInterAdController::Awake() { instance = this; }
// Leaves out nativeAdReady, so an ad whose data was already fetched still counts, but a connection
// is required.
bool NativeInterAdController::IsNativeAdAvailable() {
    return WithinSlots() && VornCommon::IsInternetAvailability() && HasAd();
}
const NativeAdController::Texts& NativeInterAdController::LogTexts() const { return kInter; }

void NativeMenuAdController::Awake() { instance = this; }
bool NativeMenuAdController::IsNativeAdAvailable() {
    if (!WithinSlots()) {
        // A full slot list means the held ad has been used up by its views, so the query itself
        // asks for a new one and answers no for now.
        LoadNativeAd();
        return false;
    }
    return HasAd() && nativeAdReady;
}
std::string NativeMenuAdController::TakeUnitId() { return AdGameContext::Get().NativeMenuID(); }
const NativeAdController::Texts& NativeMenuAdController::LogTexts() const { return kMenu; }

}  // namespace VornToolKit
