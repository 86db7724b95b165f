/*
 * Builds the popup copy on the first enable and just switches it on after that. Closing runs the
 * other way: OnHide starts the popup's own hiding, whose onCompleted callback switches this object
 * off.
 */
#include "game/popups/CachePopup.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"
#include "game/popups/AnimationPopup.h"

namespace game {

void CachePopup::OnEnable() {
    if (auto* copy = objCache.get()) {
        copy->SetActive(true);
        return;
    }
    auto original = engine::Resources::Load("Popups/" + popupFileName);
    // objCache stays empty on this path, so the next enable tries to load again.
    if (!original) {
        engine::log::Error("CachePopup: no popup template \"Popups/" + popupFileName + "\" among the resources");
        return;
    }
    auto& copy = engine::Instantiate(*original, &transform());
    objCache = &copy;
    popupAnimation = copy.GetComponent<AnimationPopup>();
    if (auto* popup = popupAnimation.get()) {
        popup->onCompleted = [this](bool isShow) {
            // Waits for the hiding to complete, because switching off the parent earlier would
            // take the child copy away mid-animation.
            if (!isShow) gameObject().SetActive(false);
        };
    }
    copy.SetActive(true);
}

void CachePopup::OnHide() {
    if (auto* popup = popupAnimation.get())
        popup->OnHide();
    else
        gameObject().SetActive(false);
}

VORN_REFLECT(CachePopup) {
    r.Field("popupFileName", &CachePopup::popupFileName);
    r.Op("OnHide", &CachePopup::OnHide);
}

}  // namespace game
