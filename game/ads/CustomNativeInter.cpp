/*
 * Shows and closes one ad screen around a single pending callback, ActionCloseNativeInter.
 * ShowNativeInter stores it, and HideNativeInter, OnDestroy or the next ShowNativeInter takes it
 * out with an exchange before running it, so it runs once and may itself start a new showing.
 */
#include "game/ads/CustomNativeInter.h"

#include "engine/core/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/NativePanel.h"

namespace game {

VORN_REFLECT(CustomNativeInter) {
    r.Field("_canvas", &CustomNativeInter::_canvas);
    r.Field("nativeInterPanel", &CustomNativeInter::nativeInterPanel);
    r.Field("BGNativeInter", &CustomNativeInter::BGNativeInter);
    r.Op("HideNativeInter", &CustomNativeInter::HideNativeInter);
    r.Op("ShowBackGround", &CustomNativeInter::ShowBackGround);
    r.Op("HideBackGround", &CustomNativeInter::HideBackGround);
    r.Op("FetchCamera", &CustomNativeInter::FetchCamera);
}

void CustomNativeInter::Awake() { instance = this; }

void CustomNativeInter::OnDestroy() {
    // A newer screen may have taken the static over in its Awake and must keep it.
    if (instance.get() == this) instance = nullptr;
    // A request still open settles: the caller (the boot) must never be left waiting.
    if (auto done = std::exchange(ActionCloseNativeInter, nullptr)) done();
}

void CustomNativeInter::ShowNativeInter(std::function<void()> onDone, bool /*showLoading*/) {
    auto* controller = VornToolKit::NativeInterAdController::instance.get();
    auto* panel = nativeInterPanel.get();
    // Returns before touching the pending callback or the banner, so a showing already open is
    // undisturbed.
    if (!controller || !panel || !controller->IsNativeAdAvailable()) {
        if (onDone) onDone();
        return;
    }
    // Shown until the player closes it; the close runs onDone.
    if (auto previous = std::exchange(ActionCloseNativeInter, std::move(onDone))) previous();
    // HideNativeInter here does not lift this; TeskMobileAdImplement::HideNativeInter does.
    if (auto* ads = VornToolKit::Advertisements::instance.get()) ads->allowShowBanner = false;
    FetchCamera();
    ShowBackGround();
    panel->gameObject().SetActive(true);
}

void CustomNativeInter::HideNativeInter() {
    if (auto* controller = VornToolKit::NativeInterAdController::instance.get()) controller->LoadNativeAd();
    if (auto* panel = nativeInterPanel.get()) panel->gameObject().SetActive(false);
    HideBackGround();
    // Runs last, so a screen the callback opens again is not hidden by the steps above.
    if (auto done = std::exchange(ActionCloseNativeInter, nullptr)) done();
}

void CustomNativeInter::ShowBackGround() {
    if (auto* bg = BGNativeInter.get()) bg->SetActive(true);
}

void CustomNativeInter::HideBackGround() {
    if (auto* bg = BGNativeInter.get()) bg->SetActive(false);
}

void CustomNativeInter::FetchCamera() {
    if (auto* canvas = _canvas.get()) canvas->worldCamera = engine::Camera::main();
}

}  // namespace game
