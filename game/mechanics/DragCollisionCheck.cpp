/*
 * Looks up the item type recorded by the DragDropRightPos on the same object in a table and
 * carries out the matching row. The lookup happens at the moment SetDataCheck is called, so the
 * type must be set before that.
 */
#include "game/mechanics/DragCollisionCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/shell/LevelLoader.h"

namespace game {

using VornToolKit::WordIDs;

void DragCollisionCheck::SetDataCheck() {
    auto* target = GetComponent<DragDropRightPos>();
    if (!target) {
        engine::log::Error(gameObject().Path() +
                           ": DragCollisionCheck needs a DragDropRightPos on the same object");
        return;
    }
    for (const DragCollisionCheckData& row : dragCollisionCheckDatas) {
        // Only the first matching row acts, so its place in the table matters when two rows share
        // a type.
        if (row.dragDropItemType != target->dragDropItemTargetType) continue;
        LevelLoader* root = LevelLoader::instance.get();
        // IDNONE, or no loader, skips the text but not the event below.
        if (row._levelTalkID != WordIDs::IDNONE && root) root->ShowTalkText(row._levelTalkID);
        // The reason is stored before the event, so a listener already finds it in place.
        if (row._levelLoseID != WordIDs::IDNONE && root) root->reasonFailed = row._levelLoseID;
        row.actionCompleted.Invoke();
        return;
    }
}

VORN_REFLECT(DragCollisionCheckData) {
    r.Field("dragDropItemType", &DragCollisionCheckData::dragDropItemType);
    r.Field("_levelTalkID", &DragCollisionCheckData::_levelTalkID);
    r.Field("_levelLoseID", &DragCollisionCheckData::_levelLoseID);
    r.Field("actionCompleted", &DragCollisionCheckData::actionCompleted);
}

VORN_REFLECT(DragCollisionCheck) {
    r.Field("dragCollisionCheckDatas", &DragCollisionCheck::dragCollisionCheckDatas);
    r.Op("SetDataCheck", &DragCollisionCheck::SetDataCheck);
}

}  // namespace game
