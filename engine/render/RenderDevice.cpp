/*
 * Keeps the clip stack and the rounded-rectangle cache that the back ends share. Every change to
 * the stack ends in ApplyClip, through which a back end learns of the new clip from clip().
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Shapes.h"

namespace engine {
namespace {
// 16 MiB of texels, counted over the cached rounded rectangles.
constexpr std::size_t kMaskBytes = std::size_t{16} << 20;

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint boxes give a size of zero, never a negative one.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

void RenderDevice::PushClip(Rect rect) {
    // Entries are stored already intersected, so the top alone is the effective clip and popping
    // restores the enclosing one.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
    ApplyClip();
}

void RenderDevice::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

std::optional<Rect> RenderDevice::clip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void RenderDevice::SaveClips() {
    saved_.push_back(std::move(clips_));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    clips_.clear();
    ApplyClip();
}

void RenderDevice::RestoreClips() {
    if (saved_.empty()) return;
    clips_ = std::move(saved_.back());
    saved_.pop_back();
    ApplyClip();
}

void RenderDevice::FillRoundRect(Rect rect, float radius, Color color) {
    int w = static_cast<int>(std::lround(rect.width)), h = static_cast<int>(std::lround(rect.height));
    int r = static_cast<int>(std::lround(std::min(radius, std::min(rect.width, rect.height) / 2)));
    if (w <= 0 || h <= 0) return;
    if (r <= 0) return FillRect(rect, color);
    auto it = std::find_if(masks_.begin(), masks_.end(), [&](const Mask& m) { return m.w == w && m.h == h && m.r == r; });
    std::shared_ptr<const Texture> texture;
    if (it != masks_.end()) {
        texture = it->texture;
        // Moves the hit to the back, which keeps the least recently used entry in front for
        // eviction.
        std::rotate(it, it + 1, masks_.end());
    } else {
        // The texture is white and the quad's colour tints it, so one entry serves every colour.
        texture = shapes::RoundRect(w, h, static_cast<float>(r), Color::white());
        masks_.push_back({w, h, r, texture});
        std::size_t bytes = 0;
        for (const Mask& m : masks_) bytes += m.texture->premultiplied().size() * sizeof(Pixel);
        // Evicts from the front; the entry just added stays even if it alone exceeds the limit.
        for (auto m = masks_.begin(); bytes > kMaskBytes && masks_.size() > 1; m = masks_.erase(m))
            bytes -= m->texture->premultiplied().size() * sizeof(Pixel);
    }
    QuadDraw quad;
    quad.texture = texture.get();
    quad.dest = rect;
    quad.color = color;
    DrawQuad(quad);
}

}  // namespace engine
