/*
 * Builds sprites and replaces unusable arguments, so that the accessors need no checks.
 */
#include "engine/render/Sprite.h"

namespace engine {

// A null texture becomes one transparent texel, and a scale that is not positive becomes 100, so
// size() never divides by zero.
Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, std::string key,
               bool placeholder)
    : texture_(texture ? std::move(texture) : std::make_shared<Texture>(1, 1, Pixel{0})),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      key_(std::move(key)),
      placeholder_(placeholder) {
    // Needs texture_, which is already set by now.
    if (rect_.width <= 0 || rect_.height <= 0)
        rect_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace engine
