#pragma once
// Draws the skeletal character on its object: every slot's sprite, in slot order (back to
// front), placed by the slot's setup placement and the current animation pose, at the object's
// transform. Needs a SkeletonAnimation on the same object; without one it draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class MeshRenderer : public Renderer {
public:
    Color color = Color::white();  // tints every slot; alpha fades the whole character

    Rect bounds() const override;
    void Draw(RenderContext& context) override;

private:
    struct Part {
        const Sprite* sprite;
        Vec3 position;
        float rotation;
        Vec2 scale;
    };
    // The visible slots, resolving sprite keys through the sprite cache.
    std::vector<Part> Parts() const;

    struct Resolved {
        std::string key;
        std::shared_ptr<Sprite> sprite;
    };
    mutable std::vector<Resolved> resolved_;  // per slot: the last key looked up and its sprite
};

}  // namespace engine
