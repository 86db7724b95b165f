#pragma once
// Brought to the front when pressed: takes the next order of the ToolLayerController.
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SortingObject : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace game
