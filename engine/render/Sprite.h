#pragma once
// A region of a texture drawn at a pixels-per-unit scale about a pivot. Sprites are shared and
// compare by identity: the cache hands out one object per key.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // rect: texels, origin top-left (empty: the whole texture); pivot: normalised, (0, 0) bottom-left.
    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, std::string key = {},
           bool placeholder = false);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    const Texture& texture() const { return *texture_; }
    const std::shared_ptr<const Texture>& texturePtr() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // World size at scale 1.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    const std::string& key() const { return key_; }
    bool isPlaceholder() const { return placeholder_; }

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string key_;
    bool placeholder_;
};

}  // namespace engine
