#pragma once
// On a drop target: the sorting order and world rotation a placed object takes from it
// (DragDrop::useSortOrderWhenRightPos). Captured while a level is edited by GetOrder.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class DragDropRightPos;

class SortOrderObject : public engine::Component {
  public:
    engine::Vec3 rotation;  // world Euler angles, degrees
    int OrderSorting = 0;

    // Reads the mesh renderer's sorting order if there is one, else the sprite renderer's, and
    // the object's world rotation.
    void GetOrder();
};

// RotateFlowRightPos of the drag objects: `self` takes the rotation of the SortOrderObject on
// targets[index]; an index naming no target is logged with the object's path.
void RotateLikeTarget(engine::Component& self, const std::vector<engine::Ref<DragDropRightPos>>& targets, int index);

}  // namespace game
