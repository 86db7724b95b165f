/*
 * Drives the menu panel and the placement panel through one enable and disable flow. OnEnable
 * hides the container, takes content, fills the views and listens for later loads; OnDisable
 * undoes the subscriptions and drops the content. NativeAdPanel keeps that flow and overrides only
 * where content comes from, what announces it, who registers the container, and whether popups and
 * show calls matter.
 */
#include <cstdio>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/NativePanel.h"

namespace VornToolKit {

VORN_REFLECT(NativeMenuPanel) {
    r.Base<NativePanel>();
    r.Field("RatingText", &NativeMenuPanel::RatingText);
    r.Field("StoreObj", &NativeMenuPanel::StoreObj);
    r.Field("StoreIcon", &NativeMenuPanel::StoreIcon);
}

VORN_REFLECT(NativeAdPanel) {
    r.Base<NativeMenuPanel>();
    r.Field("AdsPosition", &NativeAdPanel::AdsPosition);
    r.Field("enableCustomSize", &NativeAdPanel::enableCustomSize);
}

void NativeMenuPanel::OnEnable() {
    Advertisements* ads = Advertisements::instance.get();
    if (ReportsCallShow() && ads) {
        AdEventData d;
        d.AdPlatForm = "Admob";
        d.AdUnitName = AdGameContext::Get().NativeMenuID();
        d.AdAction = "call_show";
        ads->HandleNativeAdCallShow(d);
    }
    const auto& game = AdGameContext::Get();
    // The stored undo function doubles as the subscribed flag, so enabling twice adds one
    // subscription. When a popup closes, Show does nothing while no content is held, so an empty
    // container is not revealed.
    if (HidesBehindPopups() && game.followPopups && !unsubscribePopups_)
        unsubscribePopups_ = game.followPopups([this] { Hide(); }, [this] { Show(); });
    Hide();
    const bool removeNatives = ads && ads->removeNativeAdsWhenRemoveAds;
    // Both conditions are needed to stop here: with adverts disallowed but
    // removeNativeAdsWhenRemoveAds off, the panel still fills. Without an Advertisements instance
    // removeNatives is false, so the flow goes on.
    if (!Advertisements::CanShowAds() && removeNatives) return;
    if (auto data = TakeContent()) currentData = data;
    FillData();
    // Covers the case where nothing was ready above. Once content is held, later load events are
    // ignored, so the advert on view is not swapped. An event may also bring nothing for this
    // panel, and then it keeps waiting.
    if (!unsubscribeLoaded_)
        unsubscribeLoaded_ = SubscribeLoaded([this] {
            if (HasContent()) return;
            if (auto data = TakeContent()) {
                currentData = data;
                FillData();
            }
        });
    if (removeNatives) SubscribeRemoveAds([this] { Hide(); });
}

void NativeMenuPanel::OnDisable() {
    // The exchange empties the member before the undo runs, so it cannot run twice and the next
    // OnEnable subscribes again.
    if (auto undo = std::exchange(unsubscribeLoaded_, nullptr)) undo();
    if (auto undo = std::exchange(unsubscribePopups_, nullptr)) undo();
    UnsubscribeRemoveAds();
    Hide();
    // Without this reset HasContent would stay true, and after the next enable the load listener
    // would ignore new adverts.
    currentData.reset();
}

void NativeMenuPanel::AfterFill() {
    auto* rating = RatingText.get();
    if (!rating || !currentData) return;
    char text[32];
    // Rounds to one decimal, so 4.46 is shown as 4.5; snprintf keeps the result within the buffer.
    std::snprintf(text, sizeof text, "%.1f", currentData->StarRating);
    rating->text = text;
    // A rating below 1, such as 0, hides the text's parent object and everything under it, not
    // just the number.
    if (currentData->StarRating < 1)
        if (auto* parent = rating->transform().parent()) parent->gameObject().SetActive(false);
}

std::optional<NativeAdData> NativeMenuPanel::TakeContent() {
    auto* controller = NativeMenuAdController::instance.get();
    return controller ? controller->GetNativeAdData() : std::nullopt;
}

std::function<void()> NativeMenuPanel::SubscribeLoaded(std::function<void()> onLoaded) {
    auto* controller = NativeMenuAdController::instance.get();
    // A null result leaves unsubscribeLoaded_ empty, so the next OnEnable tries to subscribe
    // again.
    if (!controller) return nullptr;
    const auto handle = controller->OnNativeLoaded.Add(std::move(onLoaded));
    engine::Ref<NativeMenuAdController> ref(controller);
    // The undo holds a Ref and tests it when called, since it may run long after this method and
    // the controller may be gone by then.
    return [ref, handle] {
        if (auto* c = ref.get()) c->OnNativeLoaded.Remove(handle);
    };
}

void NativeMenuPanel::RegisterContainer(engine::GameObject& container) {
    if (auto* controller = NativeMenuAdController::instance.get()) controller->NativeAdRegisterViewObject(container);
}

std::optional<NativeAdData> NativeAdPanel::TakeContent() {
    auto* ads = Advertisements::instance.get();
    return ads ? ads->GetNativeData(AdsPosition) : std::nullopt;
}

std::function<void()> NativeAdPanel::SubscribeLoaded(std::function<void()> onLoaded) {
    auto* ads = Advertisements::instance.get();
    if (!ads) return nullptr;
    // The event's own data is dropped: a load reported for another placement also wakes this
    // panel, and TakeContent then asks for AdsPosition alone.
    const auto handle = ads->OnNativeLoaded.Add([onLoaded = std::move(onLoaded)](const AdEventData&) { onLoaded(); });
    return [handle] {
        if (auto* a = Advertisements::instance.get()) a->OnNativeLoaded.Remove(handle);
    };
}

void NativeAdPanel::RegisterContainer(engine::GameObject& container) {
    if (auto* ads = Advertisements::instance.get()) ads->NativeAdRegisterViewObject(container);
}

}  // namespace VornToolKit
