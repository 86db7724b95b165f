// Placing the toolkit's privacy popup above every canvas of the scene.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Camera.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/ConsentPopup.h"

namespace VornToolKit {
namespace {

// 2 without canvases, else one above the highest, capped at the largest sorting order.
int PrivacySortingOrder() {
    // Tells an empty scene from one whose canvases all have negative orders. With a single canvas
    // at -5 the result is -4; starting from highest = 0 alone would give 1.
    bool any = false;
    int highest = 0;
    // The true argument includes inactive canvases, so one that is switched on later does not
    // cover the popup.
    for (engine::Scene* scene : engine::SceneManager::Get().loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (auto* canvas : root->GetComponentsInChildren<engine::ui::Canvas>(true)) {
                highest = any ? std::max(highest, canvas->sortingOrder) : canvas->sortingOrder;
                any = true;
            }
    for (engine::GameObject* root : engine::SceneManager::Get().persistentScene().GetRootGameObjects())
        for (auto* canvas : root->GetComponentsInChildren<engine::ui::Canvas>(true)) {
            highest = any ? std::max(highest, canvas->sortingOrder) : canvas->sortingOrder;
            any = true;
        }
    if (!any) return 2;
    // A canvas already at 32767 yields 32767 again, so the popup then shares the top order instead
    // of exceeding it.
    return std::min(highest + 1, 32767);
}

}  // namespace

void Advertisements::LoadPopupTermAndPrivacy(Done closed) {
    if (!adSettings || !adSettings->consentCanvas || !adSettings->consentPopup) return;
    // Measured before the popup's canvas is created, otherwise that canvas would be counted as
    // well.
    const int order = PrivacySortingOrder();
    engine::GameObject& canvasObject = engine::Instantiate(*adSettings->consentCanvas);
    if (auto* canvas = canvasObject.GetComponent<engine::ui::Canvas>()) canvas->sortingOrder = order;
    if (auto* scaler = canvasObject.GetComponent<engine::ui::CanvasScaler>()) {
        // The reference follows the screen's orientation. The test is strict, so a square screen
        // gets the portrait size of 1080 by 1920.
        scaler->referenceResolution = engine::Screen::width() > engine::Screen::height()
                                          ? engine::Vec2{1920, 1080}
                                          : engine::Vec2{1080, 1920};
    }
    engine::GameObject& popupObject =
        engine::Instantiate(*adSettings->consentPopup, &canvasObject.transform());
    // The popup takes over the callback. If the prefab has no ConsentPopup, nothing could ever run
    // it, so it runs at once and the caller can go on.
    if (auto* popup = popupObject.GetComponent<ConsentPopup>())
        popup->Initialize(std::move(closed));
    else if (closed)
        closed();
}

}  // namespace VornToolKit
