/*
 * Presents the level of the menu's current button and, after a rewarded video, unlocks and starts
 * it. OnEnable and the video's callback each ask PressedButton anew, so PopupMenu's
 * currentButtonLevel has to be set before this popup opens and still be set when the reward
 * arrives.
 */
#include "game/popups/PopupUnlockLevel.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/ButtonLevel.h"
#include "game/popups/PopupMenu.h"
#include "game/shell/GameController.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"
#include "toolkit/localization/API.h"

namespace game {

namespace {

// Null both when there is no menu and when the menu has no current button, so callers have to
// check the result.
ButtonLevel* PressedButton() {
    auto* menu = PopupMenu::instance.get();
    return menu ? menu->currentButtonLevel.get() : nullptr;
}

}  // namespace

void PopupUnlockLevel::OnEnable() {
    AnimationPopup::OnEnable();
    screens::ShowMrecAds();
    auto* pressed = PressedButton();
    const int n = pressed ? pressed->idLevel : 0;
    using VornToolKit::API;
    const std::string level = API::GetText(VornToolKit::WordIDs::IDLevel);
    const std::string unlock = API::GetText(VornToolKit::WordIDs::IDUnlockDes);
    const bool arabic = API::GetCurrentLanguage() == VornToolKit::SupportedLanguages::Arabic;
    // Arabic puts the number before the word, the other languages after it.
    if (auto* t = txtTitle.get()) t->text = arabic ? std::to_string(n) + " " + level : level + " " + std::to_string(n);
    // Names the level before the offered one: for level 7 the title shows 7 and this text 6.
    if (auto* t = txtDescription.get())
        t->text = arabic ? std::to_string(n - 1) + " " + unlock : unlock + " " + std::to_string(n - 1);
    // Borrows the sprite already on the pressed button; if a part is missing, the picture keeps
    // the one it has.
    if (auto* picture = icLevel.get(); picture && pressed && pressed->icLevel)
        picture->sprite = pressed->icLevel->sprite;
    if (auto* native = nativeHome.get()) native->SetActive(false);
}

void PopupUnlockLevel::OnDisable() {
    AnimationPopup::OnDisable();
    screens::HideMrecAds();
}

void PopupUnlockLevel::UnlockLevel() {
    screens::ShowRewardedVideo("popup_unlock_level", [this] {
        auto* pressed = PressedButton();
        if (!pressed) return;
        const int n = pressed->idLevel;
        // LoadingToLevel takes no level number, so the selection is stored before it is called.
        // The unlocked state likewise comes before RefreshView, which is there to redraw the
        // button.
        UserData::SelectedLevel(n);
        UserData::SetLevelState(LevelState::LevelUnlock, n, true);
        pressed->RefreshView();
        gameObject().SetActive(false);
        if (auto* session = GameController::Instance()) session->LoadingToLevel();
    });
}

VORN_REFLECT(PopupUnlockLevel) {
    r.Base<AnimationPopup>();
    r.Field("txtTitle", &PopupUnlockLevel::txtTitle);
    r.Field("txtDescription", &PopupUnlockLevel::txtDescription);
    r.Field("icLevel", &PopupUnlockLevel::icLevel);
    r.Field("nativeHome", &PopupUnlockLevel::nativeHome);
    r.Op("UnlockLevel", &PopupUnlockLevel::UnlockLevel);
}

}  // namespace game
