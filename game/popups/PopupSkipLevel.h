#pragma once
// Skips the level for a rewarded advert; pauses the level while open.
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

class PopupSkipLevel : public AnimationPopup {
public:
    engine::Ref<engine::ui::Button> btnSkipLevel;

    void OnSkipLevelClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
