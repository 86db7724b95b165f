#pragma once
// Hands out ever higher sorting orders, so the object tapped last is drawn on top.
#include "engine/core/Component.h"

namespace game {

class ToolLayerController : public engine::Behaviour {
  public:
    static inline engine::Ref<ToolLayerController> instance;

    int sortingOrder = 20;
    int bonusSorting = 1;

    int UpdateSorting();

    void Awake() override;
};

}  // namespace game
