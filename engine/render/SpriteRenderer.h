#pragma once
// Draws a sprite at its object's transform, tinted by `color` (alpha fades it). DOFade and
// DOColor of engine/tween work on it.
#include <memory>

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Properties.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Rect bounds() const override;
    void Draw(RenderContext& context) override;
};

template <>
struct AlphaProperty<SpriteRenderer> {
    static float Get(const SpriteRenderer& r) { return r.color.a; }
    static void Set(SpriteRenderer& r, float a) { r.color.a = a; }
};
template <>
struct ColorProperty<SpriteRenderer> {
    static Color Get(const SpriteRenderer& r) { return r.color; }
    static void Set(SpriteRenderer& r, Color c) { r.color = c; }
};

}  // namespace engine
