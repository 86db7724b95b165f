#pragma once
// The settings' vibration switch: a toggle that shows and stores the player's vibration choice.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Toggle;
}

namespace game {

class SettingVibrate : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> toggle;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::EventHandle changed_{};
};

}  // namespace game
