/*
 * Runs the full-screen native panel. Enabling it reports a show call, hides the container, takes
 * an advert from the inter controller and calls the base class's FillData. That calls back into
 * AfterFill, where time is stopped and the picture is sized, so with no content held the game is
 * not paused. OnDisable undoes the pause and the app-open block.
 */
#include "engine/core/Time.h"
#include "engine/core/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/NativePanel.h"

namespace VornToolKit {

VORN_REFLECT(NativeInterPanel) {
    r.Base<NativePanel>();
    r.Field("buttonClose", &NativeInterPanel::buttonClose);
}

void NativeInterPanel::Awake() {
    if (auto* content = ContentImage.get())
        if (auto* rect = content->rectTransform()) pictureSize_ = rect->sizeDelta;
}

void NativeInterPanel::OnEnable() {
    if (auto* ads = Advertisements::instance.get()) {
        AdEventData d;
        d.AdPlatForm = "Admob";
        d.AdAction = "call_show";
        if (auto* controller = NativeInterAdController::instance.get()) d.AdUnitName = controller->nativeId;
        ads->HandleNativeAdCallShow(d);
    }
    Hide();
    // Returning here leaves the container hidden and time running, with no remove-ads subscription
    // made.
    if (!Advertisements::CanShowAds()) return;
    if (auto* controller = NativeInterAdController::instance.get())
        if (auto data = controller->GetNativeAdData()) currentData = data;
    FillData();
    SubscribeRemoveAds([this] { Hide(); });
}

void NativeInterPanel::AfterFill() {
    if (auto* ads = Advertisements::instance.get()) ads->allowShowAppOpenWhenAppPause = false;
    // The time scale is recorded on the first fill only. A second fill before OnDisable would read
    // the 0 set below and take the game as already paused.
    if (!paused_) {
        isPausing = engine::Time::timeScale() == 0;
        paused_ = true;
    }
    // Time stops before the picture checks, so an advert without a picture pauses the game as
    // well.
    engine::Time::SetTimeScale(0);
    auto* content = ContentImage.get();
    auto* rect = content ? content->rectTransform() : nullptr;
    if (!rect || !content->texture) return;
    // uvRect holds fractions of the texture, so this measures only the part shown: a width of 0.5
    // on a 1024-pixel texture gives 512.
    const float w = content->uvRect.width * content->texture->width();
    const float h = content->uvRect.height * content->texture->height();
    if (w <= 0 || h <= 0) return;
    const float base = AdGameContext::Get().IsTablet() ? 1440.f : 1080.f;
    // A tall picture is fitted by height, others by width. With base 1080 on a 1080x1920 screen
    // the height is 1920 - 200 = 1720, so a 600x1200 picture becomes 860x1720. A 1200x600 picture
    // becomes 1080x540.
    if (h > w) {
        const float height = base * engine::Screen::height() / engine::Screen::width() - 200;
        rect->SetSize({height * w / h, height});
    } else {
        rect->SetSize({base, base * h / w});
    }
}

void NativeInterPanel::OnDisable() {
    Hide();
    UnsubscribeRemoveAds();
    // Only a panel that paused the game resumes it, to the scale it found.
    if (std::exchange(paused_, false)) {
        // There are two outcomes: 0 when time was already stopped at the first fill, otherwise 1.
        engine::Time::SetTimeScale(isPausing ? 0 : 1);
        if (auto* ads = Advertisements::instance.get()) ads->allowShowAppOpenWhenAppPause = true;
    }
}

void NativeInterPanel::RegisterContainer(engine::GameObject& container) {
    if (auto* controller = NativeInterAdController::instance.get()) controller->NativeAdRegisterViewObject(container);
}

}  // namespace VornToolKit
