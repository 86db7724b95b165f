/*
 * Asks the player for a star rating and decides what follows from it. A star click sets ratedStar
 * and openUrl, and the rate button stays off until then, so OnRateClick has a rating to send.
 * Opening pauses the game, at once or after showDelay, and closing undoes the pause and the advert
 * only where this popup brought them about. Closing also destroys the parent canvas, so an
 * instance serves a single showing.
 */
#include "game/popups/PopupRateExample.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/GameController.h"
#include "game/shell/MainController.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/common/RateGameManager.h"
#include "toolkit/common/SaveValues.h"

namespace game {

using VornToolKit::RateGameManager;
using VornToolKit::RateOptions;

void PopupRateExample::Awake() {
    AnimationPopup::Awake();
    // Index 0 stands for 1 star; i is captured by value because the loop variable is gone when a
    // click comes.
    for (std::size_t i = 0; i < listButtons.size(); ++i)
        if (auto* star = listButtons[i].get())
            star->onClick.AddListener([this, i] { OnStarClick(static_cast<int>(i) + 1); });
    if (auto* b = btnRate.get()) b->onClick.AddListener([this] { OnRateClick(); });
    if (auto* b = btnClose.get()) b->onClick.AddListener([this] { OnNotNowClick(); });
}

void PopupRateExample::OnEnable() {
    AnimationPopup::OnEnable();
    if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->RateShow(ratePosition);
    if (auto* b = btnRate.get()) b->interactable = false;
    if (showDelay > 0)
        Invoke("PauseLevel", [this] { PauseLevel(); }, showDelay);
    else
        PauseLevel();
}

void PopupRateExample::PauseLevel() {
    // The old states are read before they are changed: isPaused before PauseGame, isShowingMrec
    // before ShowMrecAds. Read afterwards, they would describe this popup's own changes, and
    // OnDisable would not undo them.
    isPaused = engine::Time::timeScale() == 0;
    if (auto* shell = GameController::Instance()) shell->PauseGame();
    pausedByMe_ = true;
    auto* main = MainController::Instance();
    isShowingMrec = main && main->isShowingMrec;
    screens::ShowMrecAds();
}

void PopupRateExample::OnDisable() {
    // Closing before showDelay has passed cancels the pause; pausedByMe_ is then still false and
    // there is nothing to restore.
    CancelInvoke("PauseLevel");
    if (pausedByMe_) {
        pausedByMe_ = false;
        if (!isPaused)
            if (auto* shell = GameController::Instance()) shell->ResumeGame();
        if (!isShowingMrec) screens::HideMrecAds();
    }
    AnimationPopup::OnDisable();
    // Each prompt brings a canvas of its own: it goes with the closed popup.
    if (auto* canvas = transform().parent()) engine::Destroy(&canvas->gameObject());
}

void PopupRateExample::OnStarClick(int star) {
    for (std::size_t i = 0; i < listButtons.size(); ++i) {
        auto* button = listButtons[i].get();
        auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr;
        // Choosing 3 lights indices 0 to 2 and resets the rest, so a lower second choice also
        // shows correctly.
        if (image) image->sprite = static_cast<int>(i) < star ? sprtEnable : sprtDisable;
    }
    ratedStar = star;
    // With a minimum of 4, for instance, 3 stars leave openUrl false and 4 set it.
    openUrl = star >= RateGameManager::Instance().displayConditions.minStarsToSend;
    if (auto* b = btnRate.get()) b->interactable = true;
}

void PopupRateExample::OnRateClick() {
    if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->RateSubmit(ratedStar);
    // Below the minimum the rating goes to analytics only: result keeps its value and the manager
    // is not told.
    if (openUrl) {
        result = RateOptions::Rated;
        RateGameManager& manager = RateGameManager::Instance();
        manager.RatePopupWasClosed(result, "");
        VornToolKit::SaveValues::SetLevelRated(UserData::SelectedLevel());
        manager.NeverShowPopup();
        manager.OpenUrl();
    }
    gameObject().SetActive(false);
}

void PopupRateExample::OnNotNowClick() {
    if (auto* analytics = VornToolKit::VornFirebase::Analytics())
        analytics->LogEvent("rate_notnow", "rate_position", ratePosition);
    Close(RateOptions::NotNow);
}

// Awake attaches no button to this; it can be reached through its registered op name.
void PopupRateExample::OnNeverClick() {
    Close(RateOptions::Never);
    RateGameManager::Instance().NeverShowPopup();
}

void PopupRateExample::Close(RateOptions answer) {
    result = answer;
    RateGameManager::Instance().RatePopupWasClosed(answer, "");
    OnHide();
}

VORN_REFLECT(PopupRateExample) {
    r.Base<AnimationPopup>();
    r.Field("ratePosition", &PopupRateExample::ratePosition);
    r.Field("btnRate", &PopupRateExample::btnRate);
    r.Field("btnClose", &PopupRateExample::btnClose);
    r.Field("listButtons", &PopupRateExample::listButtons);
    r.Field("sprtEnable", &PopupRateExample::sprtEnable);
    r.Field("sprtDisable", &PopupRateExample::sprtDisable);
    r.Op("OnStarClick", &PopupRateExample::OnStarClick);
    r.Op("OnRateClick", &PopupRateExample::OnRateClick);
    r.Op("OnNotNowClick", &PopupRateExample::OnNotNowClick);
    r.Op("OnNeverClick", &PopupRateExample::OnNeverClick);
}

}  // namespace game
