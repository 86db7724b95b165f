#pragma once
// Shows its background exactly while its toggle is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class ToggleLevel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::GameObject> BackGround;
    engine::Ref<engine::ui::Text> txtToggle;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventHandle changed_{};
};

}  // namespace game
