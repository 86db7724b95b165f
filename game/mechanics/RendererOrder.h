#pragma once
// Sorting orders of an object drawn by a sprite or by a skeletal mesh.
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The sprite renderer if present, else the mesh renderer, else null.
engine::Renderer* SpriteElseMesh(engine::SpriteRenderer* sprite, engine::MeshRenderer* mesh);
// The mesh renderer if present, else the sprite renderer, else null.
engine::Renderer* MeshElseSprite(engine::SpriteRenderer* sprite, engine::MeshRenderer* mesh);

}  // namespace game
