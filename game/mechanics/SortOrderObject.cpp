/*
 * Stores an object's sorting order and rotation in GetOrder, and lets another object take that
 * stored rotation through RotateLikeTarget. The stored values are a snapshot, so a target turned
 * afterwards passes on its old angles until GetOrder runs again.
 */
#include "game/mechanics/SortOrderObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/RendererOrder.h"

namespace game {

void SortOrderObject::GetOrder() {
    // With neither renderer present, OrderSorting keeps its earlier value while the rotation is
    // still refreshed.
    if (engine::Renderer* r = MeshElseSprite(GetComponent<engine::SpriteRenderer>(),
                                             GetComponent<engine::MeshRenderer>()))
        OrderSorting = r->sortingOrder;
    rotation = transform().eulerAngles();
}

void RotateLikeTarget(engine::Component& self, const std::vector<engine::Ref<DragDropRightPos>>& targets, int index) {
    // The range test comes first so that the null test cannot read outside the list. With two
    // targets, 0 and 1 pass and 2 is logged.
    if (index < 0 || index >= static_cast<int>(targets.size()) || !targets[static_cast<std::size_t>(index)]) {
        engine::log::Error(self.gameObject().Path() + ": RotateFlowRightPos(" + std::to_string(index) +
                           ") names no target of ListTargetPos");
        return;
    }
    // A valid target without a SortOrderObject leaves the rotation of self as it was, with no log.
    if (auto* so = targets[static_cast<std::size_t>(index)]->GetComponent<SortOrderObject>())
        self.transform().SetEulerAngles(so->rotation);
}

VORN_REFLECT(SortOrderObject) {
    r.Field("rotation", &SortOrderObject::rotation);
    r.Field("OrderSorting", &SortOrderObject::OrderSorting);
    r.Op("GetOrder", &SortOrderObject::GetOrder);
}

}  // namespace game
