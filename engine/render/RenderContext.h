#pragma once
// What a renderer draws with while one camera's view is drawn: the device, the camera's
// world-to-pixel mapping and the sprite masks in view.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RenderDevice;
class Sprite;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

struct SpriteDraw {
    Vec3 position;        // world position of the sprite's pivot
    float rotation = 0;   // degrees counter-clockwise
    Vec2 scale{1, 1};     // a negative axis mirrors
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
};

class RenderContext {
public:
    // viewport: the camera's pixels in the current target; masks: world boxes of the masks.
    RenderContext(RenderDevice& device, const Camera& camera, Rect viewport, std::vector<Rect> masks);

    RenderDevice& device() const { return device_; }
    const Camera& camera() const { return camera_; }
    Rect viewport() const { return viewport_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The world box the camera sees.
    Rect view() const;
    Vec2 WorldToScreen(Vec3 world) const;
    Rect WorldToScreen(Rect world) const;

    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw);

    // The world box a sprite covers when drawn so.
    static Rect SpriteBounds(const Sprite& sprite, Vec3 position, float rotation, Vec2 scale);

private:
    RenderDevice& device_;
    const Camera& camera_;
    Rect viewport_;
    Vec2 center_;
    float pixelsPerUnit_;
    std::vector<Rect> masks_;  // screen pixels
};

}  // namespace engine
