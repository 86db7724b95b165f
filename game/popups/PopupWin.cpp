/*
 * Runs the screen after a win: enabling it plays the win sound, takes control away from the level
 * and starts a ScreenshotReveal with this popup's picture, text and buttons. Both buttons go
 * through the end-of-level interstitial policy, and its callback hides the popup before it shows
 * the menu or loads a level. Awake publishes the popup through the static instance.
 */
#include "game/popups/PopupWin.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/EndOfLevelPolicy.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/ScreenshotReveal.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/PopupLoadingLevel.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SoundController.h"

namespace game {


void PopupWin::Awake() {
    instance = this;
    if (auto* b = btnHome.get()) b->onClick.AddListener([this] { OnHomeClick(); });
    if (auto* b = btnNextLevel.get()) b->onClick.AddListener([this] { OnNextLevelClick(); });
}

void PopupWin::OnEnable() {
    if (auto* sound = SoundController::Instance()) sound->PlaySound(sound->sfx_win);
    if (auto* root = LevelLoader::instance.get()) root->allowControll = false;
    // The button order matters: the reveal starts the first one larger and enables the attention
    // animation once the last has grown, so next level stays last.
    ScreenshotReveal{icLevel.get(), txtLevelOuttroWin.get(), {btnHome.get(), btnNextLevel.get()}, animBtnNext.get()}
        .Start([] {
            // Looked up when the text is needed, not when the popup opens; if the root is gone by
            // then, the text is empty.
            auto* root = LevelLoader::instance.get();
            return root ? root->GetTextOuttroWin() : std::string();
        });
}

void PopupWin::OnHomeClick() {
    endpolicy::AfterButtonInterstitial("popup_win_home", [this] {
        gameObject().SetActive(false);
        if (auto* session = GameController::Instance()) session->ShowPopupMenu();
    });
}

void PopupWin::OnNextLevelClick() {
    endpolicy::AfterButtonInterstitial("popup_win", [this] {
        gameObject().SetActive(false);
        if (auto* loading = PopupLoadingLevel::instance.get()) {
            loading->LoadToLevel([] {
                // The in-game bar is found and shown in the callback given to LoadToLevel, not
                // right after the press.
                if (auto* bar = PopupIngame::instance.get()) bar->gameObject().SetActive(true);
            });
        }
    });
}

VORN_REFLECT(PopupWin) {
    r.Field("icLevel", &PopupWin::icLevel);
    r.Field("txtLevelOuttroWin", &PopupWin::txtLevelOuttroWin);
    r.Field("btnHome", &PopupWin::btnHome);
    r.Field("btnNextLevel", &PopupWin::btnNextLevel);
    r.Field("animBtnNext", &PopupWin::animBtnNext);
    r.Op("OnHomeClick", &PopupWin::OnHomeClick);
    r.Op("OnNextLevelClick", &PopupWin::OnNextLevelClick);
}

}  // namespace game
