/*
 * Forwards a press of the button on the same object to the current level root, as a win or a loss.
 */
#include "game/popups/ButtonDebugLevel.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/shell/LevelLoader.h"

namespace game {

void ButtonDebugLevel::Awake() {
    if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { EndLevel(); });
}

void ButtonDebugLevel::EndLevel() {
    // Looked up on each press; without a root, or with its allowControll off, the press does
    // nothing.
    auto* root = LevelLoader::instance.get();
    if (!root || !root->allowControll) return;
    if (win)
        root->ShowWin();
    else
        root->ShowLose();
}

VORN_REFLECT(ButtonDebugLevel) {
    r.Field("win", &ButtonDebugLevel::win);
    r.Op("EndLevel", &ButtonDebugLevel::EndLevel);
}

}  // namespace game
