/*
 * On a press, asks the shared ToolLayerController for a new sorting order and writes it to the
 * object's renderer. Awake fills the renderer references that the press handler reads.
 */
#include "game/mechanics/SortingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "game/mechanics/RendererOrder.h"
#include "game/mechanics/ToolLayerController.h"

namespace game {

void SortingObject::Awake() {
    // A reference that is already set is kept; the lookup on this object only fills an empty one.
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void SortingObject::OnPointerDown(const engine::PointerEventData&) {
    ToolLayerController* layers = ToolLayerController::instance.get();
    if (!layers) {
        engine::log::Error(gameObject().Path() +
                           ": SortingObject pressed without a ToolLayerController in the level");
        return;
    }
    // The counter advances even if no renderer is found below. With both present, only the sprite
    // renderer gets the order.
    const int order = layers->UpdateSorting();
    if (engine::Renderer* r = SpriteElseMesh(spriteRenderer.get(), meshRenderer.get()))
        r->sortingOrder = order;
}

VORN_REFLECT(SortingObject) {
    r.Field("spriteRenderer", &SortingObject::spriteRenderer);
    r.Field("meshRenderer", &SortingObject::meshRenderer);
}

}  // namespace game
