/*
 * Picks which of two optional renderers stands for an object; the two functions differ only in
 * which one wins when both are present.
 */
#include "game/mechanics/RendererOrder.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"

namespace game {

engine::Renderer* SpriteElseMesh(engine::SpriteRenderer* sprite, engine::MeshRenderer* mesh) {
    if (sprite) return sprite;
    return mesh;
}

engine::Renderer* MeshElseSprite(engine::SpriteRenderer* sprite, engine::MeshRenderer* mesh) {
    if (mesh) return mesh;
    return sprite;
}

}  // namespace game
