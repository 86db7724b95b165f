/*
 * Fills and slides the collapsible native ad panel and keeps the other ads out of its way.
 * OnEnable takes data from NativeCollapAdController and either fills the panel or hides it.
 * AfterFill hides the banner and the medium rectangle, and the end of Hide asks for the banner
 * again, and for the rectangle if showMrecAdmobOnHide is set. Close sets isCollap, which keeps the
 * panel from being shown again until OnDisable clears it.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/MrecAdmobAd.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/NativePanel.h"

namespace VornToolKit {

VORN_REFLECT(NativeCollapPanel) {
    r.Base<NativePanel>();
    r.Field("btnClose", &NativeCollapPanel::btnClose);
    r.Field("allowControllBanner", &NativeCollapPanel::allowControllBanner);
    r.Field("showMrecAdmobOnHide", &NativeCollapPanel::showMrecAdmobOnHide);
    r.Op("Close", &NativeCollapPanel::Close);
}

void NativeCollapPanel::Awake() {
    // The resting position and picture size are taken before any slide or resize changes them;
    // Show returns to the one and AfterFill scales from the other.
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) anchoredPosition_ = rect->GetAnchoredPosition();
    if (auto* content = ContentImage.get())
        if (auto* rect = content->rectTransform()) pictureSize_ = rect->sizeDelta;
}

void NativeCollapPanel::Start() {
    if (auto* button = btnClose.get()) {
        button->onClick.AddListener([this] { Close(); }, this);
        const float size = AdGameContext::Get().ButtonCloseNativeSize();
        button->transform().SetLocalScale({size, size, size});
    }
    SubscribeFullScreen(
        [this] {
            if (auto* c = ContainerObj.get()) c->SetActive(false);
        },
        [this] {
            // A panel that has no content or that the player has closed stays hidden.
            if (auto* c = ContainerObj.get(); c && HasContent() && !isCollap) c->SetActive(true);
        });
}

void NativeCollapPanel::OnEnable() {
    Advertisements* ads = Advertisements::instance.get();
    if (ads) {
        AdEventData d;
        d.AdPlatForm = "Admob";
        d.AdUnitName = AdGameContext::Get().NativeCollapID();
        d.AdAction = "call_show";
        ads->HandleNativeAdCallShow(d);
    }
    if (!Advertisements::CanShowAds() || !AdGameContext::Get().EnableNativeCollap()) {
        Hide();
        return;
    }
    if (auto* controller = NativeCollapAdController::instance.get())
        if (auto data = controller->GetNativeAdData()) currentData = data;
    if (HasContent())
        FillData();
    else
        Hide();
    SubscribeRemoveAds([this] {
        if (auto* c = ContainerObj.get()) c->SetActive(false);
    });
}

void NativeCollapPanel::AfterFill() {
    // A delay left from an earlier fill would bring the close button back too early for this one.
    if (closeDelay_) StopCoroutine(closeDelay_);
    closeDelay_ = StartCoroutine(CloseButtonDelay());
    Advertisements* ads = Advertisements::instance.get();
    // The banner stays barred until Close or OnDisable sets this back.
    if (allowControllBanner && ads) ads->allowShowBanner = false;
    if (ads) ads->HideBanner();
    if (auto* mrec = MrecAdmobAd::instance.get()) mrec->HideMrecAdmob();
    if (auto* content = ContentImage.get()) {
        auto* rect = content->rectTransform();
        const auto texture = content->texture;
        if (rect && texture && texture->height() > 0 && pictureSize_.y > 0) {
            // Keeps the height and fits the width to the part of the texture that uvRect shows: a
            // full 1200 by 600 texture has an aspect of 2, so a height of 250 gives a width of
            // 500.
            const float aspect = static_cast<float>(content->uvRect.width * texture->width()) /
                                 (content->uvRect.height * texture->height());
            rect->SetSize({pictureSize_.y * aspect, pictureSize_.y});
        }
    }
}

engine::Routine NativeCollapPanel::CloseButtonDelay() {
    if (auto* button = btnClose.get()) button->gameObject().SetActive(false);
    // Real time, so a paused game does not hold back the button.
    co_await engine::WaitForSecondsRealtime(1.5);
    if (auto* button = btnClose.get()) button->gameObject().SetActive(true);
    closeDelay_ = {};
}

void NativeCollapPanel::Show() {
    if (!HasContent() || isCollap) return;
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect) {
        // A slide still running from Hide would pull the same rect the other way.
        engine::Tweens::Kill(*rect);
        engine::DOAnchorPos(*rect, anchoredPosition_, 0.3f).SetUpdate(true);
    }
    NativePanel::Show();
}

void NativeCollapPanel::Hide() {
    auto finish = [this] {
        if (auto* c = ContainerObj.get()) c->SetActive(false);
        if (showMrecAdmobOnHide)
            if (auto* mrec = MrecAdmobAd::instance.get()) mrec->ShowMrecAdmob();
        AdGameContext::Run(AdGameContext::Get().showBanner);
    };
    auto* rect = GetComponent<engine::ui::RectTransform>();
    // With nothing to slide, the closing steps run at once instead of after the tween.
    if (!HasContent() || !rect) {
        finish();
        return;
    }
    engine::Tweens::Kill(*rect);
    // Ends 1000 units below the resting place: a resting y of 40 goes to -960.
    engine::DOAnchorPos(*rect, {anchoredPosition_.x, anchoredPosition_.y - 1000}, 0.2f)
        .SetUpdate(true)
        .OnComplete(finish);
}

void NativeCollapPanel::Close() {
    isCollap = true;
    // The banner is allowed again before Hide, whose last step asks for it.
    if (allowControllBanner)
        if (auto* ads = Advertisements::instance.get()) ads->allowShowBanner = true;
    if (auto* controller = NativeCollapAdController::instance.get()) controller->LoadNativeAd();
    Hide();
}

void NativeCollapPanel::OnDisable() {
    currentData.reset();
    // The next time the panel is enabled it starts without old data and not collapsed.
    isCollap = false;
    AdGameContext::Run(AdGameContext::Get().hideMrecAds);
    if (allowControllBanner) {
        if (auto* ads = Advertisements::instance.get()) ads->allowShowBanner = true;
        engine::log::Info("==========> Native collap hdie and show banner True");
        AdGameContext::Run(AdGameContext::Get().showBanner);
    }
    UnsubscribeRemoveAds();
}

void NativeCollapPanel::OnDestroy() { UnsubscribeFullScreen(); }

void NativeCollapPanel::RegisterContainer(engine::GameObject& container) {
    // The container takes the controller's next free slot, so the order of registration decides
    // its asset type.
    if (auto* controller = NativeCollapAdController::instance.get()) controller->NativeAdRegisterViewObject(container);
}

}  // namespace VornToolKit
