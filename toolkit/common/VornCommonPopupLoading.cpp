/*
 * Shows the loading overlay and hides it on request or after a wait in real time. One stored
 * routine handle links both paths, so a new show or an early hide cancels the wait still pending.
 */
#include "toolkit/common/VornCommonPopupLoading.h"

#include "engine/reflect/Reflect.h"

namespace VornToolKit {

VORN_REFLECT(VornCommonPopupLoading) {
    r.Field("IconAds", &VornCommonPopupLoading::IconAds);
    r.Op("HideLoading", &VornCommonPopupLoading::HideLoading);
}

void VornCommonPopupLoading::ShowLoading(bool isHasIconAd, float timeOut) {
    gameObject().SetActive(true);
    if (auto* icon = IconAds.get()) icon->SetActive(isHasIconAd);
    if (hideRoutine_) StopCoroutine(hideRoutine_);
    hideRoutine_ = StartCoroutine(HideAfter(timeOut));
}

void VornCommonPopupLoading::HideLoading() {
    if (hideRoutine_) StopCoroutine(hideRoutine_);
    hideRoutine_ = {};
    gameObject().SetActive(false);
    if (actionHideCustomLoading) actionHideCustomLoading();
}

engine::Routine VornCommonPopupLoading::HideAfter(float timeOut) {
    co_await engine::WaitForSecondsRealtime(timeOut);
    // Cleared first so that HideLoading does not stop the very routine it is called from.
    hideRoutine_ = {};
    HideLoading();
}

}  // namespace VornToolKit
