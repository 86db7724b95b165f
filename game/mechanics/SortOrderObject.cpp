#include "game/mechanics/SortOrderObject.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "game/mechanics/RendererOrder.h"

namespace game {

void SortOrderObject::GetOrder() {
    if (engine::Renderer* r = MeshElseSprite(GetComponent<engine::SpriteRenderer>(),
                                             GetComponent<engine::MeshRenderer>()))
        OrderSorting = r->sortingOrder;
    rotation = transform().eulerAngles();
}

VORN_REFLECT(SortOrderObject) {
    r.Field("rotation", &SortOrderObject::rotation);
    r.Field("OrderSorting", &SortOrderObject::OrderSorting);
    r.Op("GetOrder", &SortOrderObject::GetOrder);
}

}  // namespace game
