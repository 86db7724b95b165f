#pragma once
// Anti-aliased shape textures: the "shape:" sprites, rounded rectangles of the UI, the
// placeholder shown for a sprite that cannot be made.
#include <memory>

#include "engine/render/Texture.h"

namespace engine::shapes {

std::shared_ptr<Texture> RoundRect(int width, int height, float radius, Color color);
std::shared_ptr<Texture> Circle(int diameter, Color color);
// Magenta and black squares of `cell` pixels.
std::shared_ptr<Texture> Checker(int size, int cell);

}  // namespace engine::shapes
