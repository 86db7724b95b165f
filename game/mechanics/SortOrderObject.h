#pragma once
// On a drop target: the sorting order and world rotation a placed object takes from it
// (DragDrop::useSortOrderWhenRightPos). Captured while a level is edited by GetOrder.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SortOrderObject : public engine::Component {
  public:
    engine::Vec3 rotation;  // world Euler angles, degrees
    int OrderSorting = 0;

    // Reads the mesh renderer's sorting order if there is one, else the sprite renderer's, and
    // the object's world rotation.
    void GetOrder();
};

}  // namespace game
