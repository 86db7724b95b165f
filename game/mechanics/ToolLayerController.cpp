/*
 * Keeps one shared counter, reachable through instance once Awake has run; the latest Awake wins.
 * From 20 with a bonus of 1, UpdateSorting returns 21, then 22.
 */
#include "game/mechanics/ToolLayerController.h"

#include "engine/reflect/Reflect.h"

namespace game {

void ToolLayerController::Awake() {
    instance = this;
}

int ToolLayerController::UpdateSorting() {
    return sortingOrder += bonusSorting;
}

VORN_REFLECT(ToolLayerController) {
    r.Field("sortingOrder", &ToolLayerController::sortingOrder);
    r.Field("bonusSorting", &ToolLayerController::bonusSorting);
    r.Op("UpdateSorting", &ToolLayerController::UpdateSorting);
}

}  // namespace game
