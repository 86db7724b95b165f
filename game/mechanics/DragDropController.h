#pragma once
// One per level: counts the right drops of the level's DragDrop objects and, once the count
// reaches the number of `ListObject` entries, locks them all and fires `actionWin` after
// `_timeDelayEnd`. It also owns the press counters that stack pressed objects on screen and an
// optional catch area shared by every object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace game {

class DragDrop;
class TouchObject;

class DragDropController : public engine::Behaviour {
  public:
    // The level's single controller: the last one created with allowInstance.
    static inline engine::Ref<DragDropController> instance;

    std::vector<engine::Ref<DragDrop>> ListObject;
    std::vector<engine::Ref<DragDrop>> ListDragDropCheck;
    std::vector<engine::Ref<TouchObject>> ListTouchObject;
    int countTarget = 0;
    int sortingOrder = 10;
    float depth = 0;
    float _timeDelayEnd = 0;
    float _timeDelaySound = 0;
    bool isCompleted = false;
    engine::Ref<DragDrop> currentObject;
    bool enbleControllerByDistance = false;
    float distanceToRightPosX = 0;
    float distanceToRightPosY = 0;
    engine::SceneEvent actionWin;
    engine::SceneEvent actionSoundEnd;
    bool allowInstance = true;

    void CheckWin();
    void DecreaseTarget() { --countTarget; }
    int Sorting();
    float Depth();
    void AllowListDragDropControll(bool _allow);

    void Awake() override;
    void OnDisable() override;

  private:
    void Win();
};

}  // namespace game
