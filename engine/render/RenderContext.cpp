/*
 * Maps one camera's view onto pixels and turns sprite draws into device quads. Centre, scale and
 * masks are worked out once at construction, so moving the camera afterwards does not change a
 * context that already exists. DrawSprite builds one quad and, when masks matter, draws it once
 * for each of several disjoint clip boxes. Those boxes come from rectangle subtraction in screen
 * pixels.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Strict comparisons: boxes that only share an edge do not overlap, so Subtract makes no
// zero-width pieces for them.
bool Overlaps(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// a minus b as up to four boxes.
void Subtract(Rect a, Rect b, std::vector<Rect>& out) {
    if (!Overlaps(a, b)) return out.push_back(a);
    float ax1 = a.x + a.width, ay1 = a.y + a.height, bx1 = b.x + b.width, by1 = b.y + b.height;
    // Strips below and above b take a's full width; the side strips span only y0 to y1, so no two
    // pieces overlap. Taking {4, 4, 2, 2} from {0, 0, 10, 10} gives areas 40, 40, 8 and 8, which
    // is 100 less 4.
    if (b.y > a.y) out.push_back({a.x, a.y, a.width, b.y - a.y});
    if (by1 < ay1) out.push_back({a.x, by1, a.width, ay1 - by1});
    float y0 = std::max(a.y, b.y), y1 = std::min(ay1, by1);
    if (b.x > a.x) out.push_back({a.x, y0, b.x - a.x, y1 - y0});
    if (bx1 < ax1) out.push_back({bx1, y0, ax1 - bx1, y1 - y0});
}

std::vector<Rect> SubtractAll(std::vector<Rect> pieces, const Rect* masks, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<Rect> next;
        // Each mask cuts what the earlier ones left, so the pieces stay disjoint if they started
        // so.
        for (const Rect& p : pieces) Subtract(p, masks[i], next);
        pieces = std::move(next);
    }
    return pieces;
}

}  // namespace

RenderContext::RenderContext(RenderDevice& device, const Camera& camera, Rect viewport, std::vector<Rect> masks)
    : device_(device), camera_(camera), viewport_(viewport) {
    Vec3 c = camera.transform().position();
    center_ = {c.x, c.y};
    // orthographicSize is half the view's height in world units: a viewport 600 pixels high with
    // size 5 gives 60 pixels per unit. The fallback of 1 keeps view() from dividing by zero.
    pixelsPerUnit_ = camera.orthographicSize > 0 ? viewport.height / (2 * camera.orthographicSize) : 1.f;
    for (const Rect& m : masks) masks_.push_back(WorldToScreen(m));
}

Rect RenderContext::view() const {
    float w = viewport_.width / pixelsPerUnit_, h = viewport_.height / pixelsPerUnit_;
    return {center_.x - w / 2, center_.y - h / 2, w, h};
}

Vec2 RenderContext::WorldToScreen(Vec3 world) const {
    return {viewport_.x + viewport_.width / 2 + (world.x - center_.x) * pixelsPerUnit_,
            viewport_.y + viewport_.height / 2 + (world.y - center_.y) * pixelsPerUnit_};
}

Rect RenderContext::WorldToScreen(Rect world) const {
    Vec2 p = WorldToScreen(Vec3{world.x, world.y, 0});
    return {p.x, p.y, world.width * pixelsPerUnit_, world.height * pixelsPerUnit_};
}

Rect RenderContext::SpriteBounds(const Sprite& sprite, Vec3 position, float rotation, Vec2 scale) {
    Vec2 size = sprite.size();
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    Vec2 pivot = sprite.pivot();
    float sn = std::sin(rotation * kDeg2Rad), cs = std::cos(rotation * kDeg2Rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // The four corners are taken relative to the pivot, rotated, and enclosed in an upright box: a
    // 2 x 1 sprite turned by 90 degrees covers 1 x 2.
    for (float s : {0.f, 1.f})
        for (float t : {0.f, 1.f}) {
            float lx = (s - pivot.x) * w, ly = (t - pivot.y) * h;
            float x = position.x + cs * lx - sn * ly, y = position.y + sn * lx + cs * ly;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RenderContext::DrawSprite(const Sprite& sprite, const SpriteDraw& d) {
    // A flip flag and a negative scale on the same axis cancel out.
    bool flipX = d.flipX != (d.scale.x < 0), flipY = d.flipY != (d.scale.y < 0);
    Vec2 size = sprite.size();
    float w = size.x * std::fabs(d.scale.x) * pixelsPerUnit_, h = size.y * std::fabs(d.scale.y) * pixelsPerUnit_;
    if (w <= 0 || h <= 0 || d.color.a <= 0) return;
    // A flip mirrors about the pivot, so the pivot moves to the other side of the quad.
    Vec2 pivot = sprite.pivot();
    if (flipX) pivot.x = 1 - pivot.x;
    if (flipY) pivot.y = 1 - pivot.y;
    Vec2 at = WorldToScreen(d.position);
    QuadDraw quad;
    quad.texture = &sprite.texture();
    quad.source = sprite.rect();
    // Places the quad so that its pivot lands on `at`: with pivot 0.5, width 100 and at.x 300, the
    // left edge is 250.
    quad.dest = {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    quad.rotation = d.rotation;
    quad.pivot = pivot;
    quad.color = d.color;
    quad.flipX = flipX;
    quad.flipY = flipY;

    if (d.mask == SpriteMaskInteraction::None) return device_.DrawQuad(quad);
    std::vector<Rect> pieces;
    if (d.mask == SpriteMaskInteraction::VisibleOutsideMask) {
        // Without masks the whole viewport remains and the sprite is drawn in full; the inside
        // case then has no pieces and draws nothing.
        pieces = SubtractAll({viewport_}, masks_.data(), masks_.size());
    } else {
        for (std::size_t i = 0; i < masks_.size(); ++i) {  // disjoint parts of the masks' union
            // Mask i loses whatever earlier masks cover. Where masks overlap, a translucent sprite
            // would otherwise be blended twice.
            auto part = SubtractAll({masks_[i]}, masks_.data(), i);
            pieces.insert(pieces.end(), part.begin(), part.end());
        }
    }
    for (const Rect& piece : pieces) {
        device_.PushClip(piece);
        device_.DrawQuad(quad);
        device_.PopClip();
    }
}

}  // namespace engine
