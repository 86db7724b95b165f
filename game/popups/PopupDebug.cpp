/*
 * Connects six buttons to test actions on the toolkit, the user data and the game's UI. Awake does
 * the wiring and finds the canvas group, while the debug view is looked up on the first press that
 * needs it. HideUI and DebugView are toggles; the other four push state one way and offer no undo
 * here.
 */
#include "game/popups/PopupDebug.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/MainController.h"
#include "game/shell/UserData.h"
#include "toolkit/ads/Advertisements.h"

namespace game {

namespace {
// Taking a member function pointer lets one helper serve all the buttons, and an unset button is
// skipped. The listener keeps a raw popup pointer, so the popup must live as long as the button
// can be pressed.
void Wire(const engine::Ref<engine::ui::Button>& button, PopupDebug* popup, void (PopupDebug::*action)()) {
    if (auto* b = button.get()) b->onClick.AddListener([popup, action] { (popup->*action)(); });
}
}  // namespace

void PopupDebug::Awake() {
    AnimationPopup::Awake();
    Wire(btnNoAds, this, &PopupDebug::NoAds);
    Wire(btnHideUI, this, &PopupDebug::HideUI);
    Wire(btnDebugView, this, &PopupDebug::DebugView);
    Wire(btnUnlockAll, this, &PopupDebug::UnlockAll);
    Wire(btnDebugHint, this, &PopupDebug::DebugHint);
    Wire(btnDebugInternet, this, &PopupDebug::DebugInternet);
    // Loaded from a template, the popup cannot name the game's canvas: it takes the group there.
    if (!canvasGroupInGameUI)
        if (auto* session = GameController::Instance())
            if (auto* canvas = session->canvasMain.get()) canvasGroupInGameUI = canvas->GetComponent<engine::ui::CanvasGroup>();
}

void PopupDebug::NoAds() {
    // Stored even when no Advertisements instance exists; the live instance, if there is one, is
    // then switched separately.
    UserData::debug_mode(true);
    if (auto* ads = VornToolKit::Advertisements::instance.get()) {
        ads->debugMode = true;
        ads->RemoveAds(true);
    }
}

void PopupDebug::HideUI() {
    // Any nonzero alpha counts as visible: 0.5 goes to 0, and the next press gives 1, not 0.5.
    if (auto* group = canvasGroupInGameUI.get()) group->alpha = group->alpha == 0 ? 1.f : 0.f;
}

void PopupDebug::DebugView() {
    // A view that was found is kept. If there is no main controller yet, the field stays empty and
    // the next press looks again.
    if (!debugView)
        if (auto* main = MainController::Instance()) debugView = main->_inGameDebugObj;
    if (auto* view = debugView.get()) view->SetActive(!view->activeSelf());
}

void PopupDebug::UnlockAll() {
    // Level numbers start at 1, so the loop includes count itself: 30 entries mark levels 1 to 30.
    const int count = static_cast<int>(GameData::Instance().LevelDatas.size());
    for (int level = 1; level <= count; ++level) {
        // Level buttons already drawn keep their old lock state until their RefreshView runs
        // again.
        UserData::SetLevelState(LevelState::LevelUnlock, level, true);
        UserData::SetLevelState(LevelState::LevelPlayedYet, level, true);
    }
}

// Adds to the present total, so 5 hints become 105 and a second press makes 205.
void PopupDebug::DebugHint() { UserData::Hint(UserData::Hint() + 100); }

// PopupCheckInternet::Update returns early while this flag is set, so it opens no new warning.
void PopupDebug::DebugInternet() { UserData::OfflinePlay(true); }

VORN_REFLECT(PopupDebug) {
    r.Base<AnimationPopup>();
    r.Field("btnNoAds", &PopupDebug::btnNoAds);
    r.Field("btnHideUI", &PopupDebug::btnHideUI);
    r.Field("btnUnlockAll", &PopupDebug::btnUnlockAll);
    r.Field("btnDebugView", &PopupDebug::btnDebugView);
    r.Field("btnDebugHint", &PopupDebug::btnDebugHint);
    r.Field("btnDebugInternet", &PopupDebug::btnDebugInternet);
    r.Field("canvasGroupInGameUI", &PopupDebug::canvasGroupInGameUI);
    r.Field("debugView", &PopupDebug::debugView);
    r.Op("NoAds", &PopupDebug::NoAds);
    r.Op("HideUI", &PopupDebug::HideUI);
    r.Op("DebugView", &PopupDebug::DebugView);
    r.Op("UnlockAll", &PopupDebug::UnlockAll);
    r.Op("DebugHint", &PopupDebug::DebugHint);
    r.Op("DebugInternet", &PopupDebug::DebugInternet);
}

}  // namespace game
