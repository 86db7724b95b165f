#pragma once
// A drop target: free or taken, optionally typed for collision-driven items, able to lock the
// objects it controls, and firing `actionCompleted` whenever its state is set.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "game/mechanics/DragDropItemType.h"

namespace engine {
class Collider2D;
}

namespace game {

class DragDrop;
class DragDropCollision;

class DragDropRightPos : public engine::Behaviour {
  public:
    DragDropItemType dragDropItemType = DragDropItemType::Type1;
    engine::Ref<DragDropCollision> dragDropCollision;
    DragDropItemType dragDropItemTargetType = DragDropItemType::Type1;
    engine::Ref<DragDrop> dragDrop;
    bool isEmptyPos = true;
    float timeDelayAfterCompleted = 1;
    bool allowControllDragDrop = false;
    std::vector<engine::Ref<DragDrop>> dragDrops;
    std::vector<engine::Ref<DragDropRightPos>> dragDropRightPos;
    engine::SceneEvent actionCompleted;
    engine::SceneEvent actionDelayDone;
    engine::Ref<engine::Collider2D> _collider2D;

    // The one way drag objects take (false) or free (true) the target.
    void SetEmptyPosState(bool status);
    void SetEmptyPos() { isEmptyPos = true; }
    void SetNotEmptyPos() { isEmptyPos = false; }
    void SetDragDropState(bool allowRightpos);
    void SetBlock();
    void DelayActionAfterEnd();
    void SetCurrentDragDrog(DragDrop* _dragDrop);
    void ClearActionDragDrog();

    void Awake() override;

  private:
    engine::Routine DelayedReenable();
};

}  // namespace game
