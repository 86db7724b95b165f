#pragma once
// Beside a DragDropRightPos: reacts to the kind of the item last accepted there with the first
// matching row of its table (a talk line, a lose reason, an event).
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "game/mechanics/DragDropItemType.h"
#include "toolkit/localization/WordIDs.h"

namespace game {

struct DragCollisionCheckData {
    DragDropItemType dragDropItemType = DragDropItemType::Type1;
    VornToolKit::WordIDs _levelTalkID = VornToolKit::WordIDs::IDNONE;
    VornToolKit::WordIDs _levelLoseID = VornToolKit::WordIDs::IDNONE;
    engine::SceneEvent actionCompleted;
};

class DragCollisionCheck : public engine::Behaviour {
  public:
    std::vector<DragCollisionCheckData> dragCollisionCheckDatas;

    void SetDataCheck();
};

}  // namespace game
