#pragma once
// Offers a locked level for a rewarded advert; the reward unlocks and starts it.
#include "engine/core/GameObject.h"
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Text;
}

namespace game {

class PopupUnlockLevel : public AnimationPopup {
public:
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtDescription;
    engine::Ref<engine::ui::Image> icLevel;
    engine::Ref<engine::GameObject> nativeHome;

    void UnlockLevel();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
