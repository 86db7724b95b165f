/*
 * Keeps one 300 by 250 AdMob view, and turns what happens to it into events on the Advertisements
 * core. A show request reuses the existing view, or else creates, places and loads one. The SDK's
 * callbacks pass through the listener into the shared queue, which Update drains, so the handlers
 * at the end run on the main thread. A load fills adSourceName, which later reports and paid
 * records then carry.
 */
#include "toolkit/ads/MrecAdmobAd.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Format.h"
#include "sdk/admob/AdView.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/common/VornDebugLog.h"

namespace VornToolKit {

namespace ads = sdk::admob;

namespace {

Advertisements* Core() { return Advertisements::instance.get(); }
// Halves go to the even neighbour.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }
constexpr const char* kNote = "Mrec Banner Admob";

}  // namespace

// Example: 1080 by 2400 pixels at 480 dpi gives a scale of 3 and a screen of 360 by 800 dp. With a
// safe bottom of 60 and a safe height of 2250, the safe top is 90. On a phone whose aspectRatio is
// not 1, x is (360 - 300) / 2 = 30 and y is 800 - 250 - 20 - 80 - 150 / 3 = 400.
MrecLayout ComputeMrecLayout(int screenWidth, int screenHeight, float dpi, float safeBottomPx,
                             float safeHeightPx, bool tablet, int aspectRatio) {
    MrecLayout l;
    // An unknown dpi of zero or less counts as 160, which makes one dp equal to one pixel.
    const double scale = (dpi > 0 ? dpi : 160.0) / 160.0;
    l.widthDp = Nearest(screenWidth / scale);
    l.heightDp = Nearest(static_cast<double>(l.widthDp) / screenWidth * screenHeight);
    const int safeBottom = static_cast<int>(safeBottomPx);
    const int safeTop = static_cast<int>(screenHeight - safeHeightPx - safeBottom);
    l.x = (l.widthDp - 300) / 2;
    // The tablet test comes first, so aspectRatio matters only on other devices.
    const int offset = tablet ? 120 : aspectRatio == 1 ? 45 : 80;
    l.y = Nearest(l.heightDp - 250 - 20 - offset - (safeTop + safeBottom) / scale);
    return l;
}

// The view's callbacks, on the main thread.
class MrecAdmobAd::Listener final : public ads::AdListener, public ads::PaidEventListener {
  public:
    explicit Listener(MrecAdmobAd& owner) : owner_(owner), queue_(owner.queue_) {}
    void OnAdLoaded() override { Post([](MrecAdmobAd& o) { o.OnLoaded(); }); }
    void OnAdFailedToLoad(const ads::LoadAdError& e) override {
        // The message is copied into the call, because the call may run after the SDK's error
        // object is gone.
        Post([message = e.message](MrecAdmobAd& o) { o.OnFailed(message); });
    }
    void OnPaidEvent(const ads::AdValue& v) override {
        Post([v](MrecAdmobAd& o) { o.OnPaid(v.currency_code, v.value_micros, ads::PrecisionName(v.precision_type)); });
    }
    void OnAdImpression() override {
        Post([](MrecAdmobAd& o) { o.Debug("Mrec Admob view recorded an impression."); });
    }
    void OnAdClicked() override {
        Post([](MrecAdmobAd& o) {
            o.Debug("Mrec Admob view was clicked.");
            o.Report(&Advertisements::HandleBannerClicked, "clicked");
        });
    }
    void OnAdOpened() override {
        Post([](MrecAdmobAd& o) {
            o.Debug("Mrec Admob view full screen content opened.");
            o.Report(&Advertisements::HandleBannerOpen, "opened");
        });
    }
    void OnAdClosed() override {
        Post([](MrecAdmobAd& o) { o.Debug("Mrec Admob view full screen content closed."); });
    }

  private:
    template <class F>
    void Post(F f) {
        // The raw owner pointer is followed only inside a queued call, and the owner closes the
        // queue in OnDestroy and in its destructor, after which no further call starts.
        queue_->Post([o = &owner_, f] { f(*o); });
    }
    MrecAdmobAd& owner_;
    std::shared_ptr<MainThreadQueue> queue_;
};

VORN_REFLECT(MrecAdmobAd) {
    r.Field("mrecAdmobId", &MrecAdmobAd::mrecAdmobId);
    r.Op("ShowMrecAdmob", &MrecAdmobAd::ShowMrecAdmob);
    r.Op("HideMrecAdmob", &MrecAdmobAd::HideMrecAdmob);
    r.Op("DestroyAd", &MrecAdmobAd::DestroyAd);
    r.Op("CallBackRemoeAds", &MrecAdmobAd::CallBackRemoeAds);
}

// The listener copies queue_ while it is being built, so queue_ must stay declared before
// listener_.
MrecAdmobAd::MrecAdmobAd() : listener_(std::make_unique<Listener>(*this)) {}

MrecAdmobAd::~MrecAdmobAd() {
    queue_->Close();
    // Members are destroyed in reverse order, the listener before the view, so the view is shut
    // down here while its listener still exists.
    if (_bannerView) _bannerView->Destroy();
}

void MrecAdmobAd::Awake() { instance = this; }

void MrecAdmobAd::Start() {
    debug = !VornCommonConst::EnableProductBuild && !VornCommonConst::DisableAllDebugLog;
}

void MrecAdmobAd::Update() { queue_->Drain(); }

void MrecAdmobAd::OnDestroy() {
    queue_->Close();
    // A newer object may have taken over instance in its Awake; only this object's own entry is
    // cleared.
    if (instance.get() == this) instance = nullptr;
}

void MrecAdmobAd::Debug(std::string_view line) const {
    if (debug) VornDebugLog::LogDebug(line);
}

// The handler is passed as a member pointer, so every banner event but the paid one gets its
// record filled here; without a core the event is dropped.
void MrecAdmobAd::Report(void (Advertisements::*handler)(AdEventData), const char* action,
                         std::string error) {
    Advertisements* core = Core();
    if (!core) return;
    AdEventData d;
    d.AdPlatForm = "Admob";
    d.AdSource = adSourceName;
    d.AdUnitName = mrecAdmobId;
    d.AdNote = kNote;
    d.AdErrorMessage = std::move(error);
    d.AdAction = action;
    (core->*handler)(std::move(d));
}

void MrecAdmobAd::CallBackRemoeAds() {
    Advertisements* core = Core();
    // A handle other than zero means the handler is already subscribed, so repeated calls add no
    // second one.
    if (!core || removeAdsHandle_) return;
    removeAdsHandle_ = core->OnRemoveAdsSuccess.Add([this] { HideMrecAdmob(); });
}

void MrecAdmobAd::OnDisable() {
    if (!removeAdsHandle_) return;
    try {
        if (Advertisements* core = Core()) core->OnRemoveAdsSuccess.Remove(removeAdsHandle_);
    } catch (const std::exception&) {
    }
    // Cleared even when the core is gone or Remove throws, so that CallBackRemoeAds can subscribe
    // again.
    removeAdsHandle_ = 0;
}

void MrecAdmobAd::ShowMrecAdmob() {
    Advertisements* core = Core();
    if (!core || !core->allowShowAds || !Advertisements::CanShowAds() || !AdGameContext::Get().EnableMrecAds())
        return;
    if (_bannerView)
        _bannerView->Show();
    else
        LoadMrec();
    // The wish is recorded once the checks above pass, even if LoadMrec found no id or no
    // connection and made no view.
    AdGameContext::Get().SetWantsMrec(true);
}

void MrecAdmobAd::LoadMrec() {
    Advertisements* core = Core();
    // The settings are read once. Without AdMob settings, the id already in the field stays in
    // use.
    if (!idRead_) {
        if (const PlatformSettings* admob = core ? core->GetPlatformSettings(SupportedAdvertisers::Admob) : nullptr)
            mrecAdmobId = admob->idMrec.id;
        idRead_ = true;
    }
    if (mrecAdmobId.empty()) return;
    if (!Advertisements::CanShowAds() || !VornCommon::IsInternetAvailability()) return;
    if (!_bannerView) CreateMrecAdmob();
    // Both events go out before LoadAd, because a result arriving on the main thread would be
    // reported at once.
    Report(&Advertisements::HandleBannerCallLoad, "load");
    Report(&Advertisements::HandleBannerRequest, "create");
    _bannerView->LoadAd(ads::AdRequest{});
}

void MrecAdmobAd::CreateMrecAdmob() {
    DestroyAd();
    const AdGameContext& game = AdGameContext::Get();
    const engine::Rect safe = engine::Screen::safeArea();
    const MrecLayout l = ComputeMrecLayout(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi(),
                                           safe.y, safe.height, game.IsTablet(), game.AspectRatio());
    engine::log::Info(engine::text::Format("create_mrec_admob:  {0}  {1}  {2}_{3}  {4}  {5}", l.x, l.y, 300, 250,
                                           l.widthDp, l.heightDp));
    _bannerView = std::make_unique<ads::AdView>();
    _bannerView->Initialize(mrecAdmobId, ads::AdSize::MediumRectangle(), l.x, l.y);
    // Listeners are attached here, before LoadMrec calls LoadAd, so that no result of the load is
    // missed.
    _bannerView->SetAdListener(listener_.get());
    _bannerView->SetPaidEventListener(listener_.get());
}

void MrecAdmobAd::OnLoaded() {
    // DestroyAd may have removed the view while this call waited in the queue. An empty source
    // name leaves the previous one in place.
    if (_bannerView) {
        const std::string source = _bannerView->GetResponseInfo().loaded_adapter_response_info.ad_source_name;
        if (!source.empty()) adSourceName = source;
    }
    Report(&Advertisements::HandleBannerLoaded, "loaded");
}

void MrecAdmobAd::OnFailed(const std::string& message) {
    Report(&Advertisements::HandleBannerLoadFailed, "load_failed", Advertisements::ConvertErrorMessage(message));
}

void MrecAdmobAd::OnPaid(const std::string& currency, std::int64_t micros, const std::string& precision) {
    Debug(engine::text::Format("Mrec Admob received a paid event. (currency: {0}, value: {1}", currency, micros));
    AdPaidData paid;
    paid.DefaultValue = static_cast<double>(micros);
    // Micros are millionths of the currency unit: 12500 becomes a Value of about 0.0125, while
    // DefaultValue and MicroValue stay 12500.
    paid.Value = static_cast<double>(static_cast<float>(micros) / 1000000.0f);
    paid.MicroValue = static_cast<double>(micros);
    paid.Precision = precision;
    paid.Mediation = adSourceName;
    paid.AdUnit = mrecAdmobId;
    paid.CurrencyCode = currency;
    Advertisements* core = Core();
    if (!core) return;
    core->HandlePaidEvent(SupportedAdvertisers::Admob, SupportedAdTypes::Banner, paid);
    AdEventData d;
    d.AdPlatForm = "Admob";
    d.AdSource = adSourceName;
    d.AdUnitName = mrecAdmobId;
    d.AdNote = kNote;
    d.AdPaidValue = paid.Value;
    d.AdAction = "paid";
    core->HandleBannerPaid(d);
}

void MrecAdmobAd::HideMrecAdmob() {
    if (!_bannerView) {
        engine::log::Info("Hiding Mrec Admob view false cause no Mrec Admob view.");
        return;
    }
    engine::log::Info("Hiding Mrec Admob view.");
    // The view is kept, so the next ShowMrecAdmob shows it again without a new load.
    _bannerView->Hide();
}

void MrecAdmobAd::DestroyAd() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

}  // namespace VornToolKit
