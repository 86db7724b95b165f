#pragma once
// Testers' shortcuts: adverts off, the game's UI hidden, the log console, every level
// unlocked, 100 hints, offline play.
#include "engine/core/GameObject.h"
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace game {

class PopupDebug : public AnimationPopup {
public:
    engine::Ref<engine::ui::Button> btnNoAds;
    engine::Ref<engine::ui::Button> btnHideUI;
    engine::Ref<engine::ui::Button> btnUnlockAll;
    engine::Ref<engine::ui::Button> btnDebugView;
    engine::Ref<engine::ui::Button> btnDebugHint;
    engine::Ref<engine::ui::Button> btnDebugInternet;
    engine::Ref<engine::ui::CanvasGroup> canvasGroupInGameUI;
    engine::Ref<engine::GameObject> debugView;

    void NoAds();
    void HideUI();
    void DebugView();
    void UnlockAll();
    void DebugHint();
    void DebugInternet();

    void Awake() override;
};

}  // namespace game
