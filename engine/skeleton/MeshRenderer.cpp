/*
 * Turns the live skeleton's slots into sprite draws. Parts() finds the SkeletonAnimation on the
 * same object and works out one world-space part for each slot that names a sprite. Both bounds()
 * and Draw() start from that list, so the box and the picture follow the same placements. The list
 * is rebuilt on each call; only the sprites looked up are kept, in resolved_.
 */
#include "engine/skeleton/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

// The sprite pointers are borrowed from resolved_, so use the list before the next call, which may
// replace a slot's entry.
std::vector<MeshRenderer::Part> MeshRenderer::Parts() const {
    std::vector<Part> parts;
    auto* animation = GetComponent<SkeletonAnimation>();
    const Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    if (!skeleton) return parts;
    const auto& slots = skeleton->slots();
    // Entry i belongs to slot i. Resizing instead of clearing keeps the sprites already found.
    resolved_.resize(slots.size());
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float turn = t.rotationZ();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string& key = slots[i].sprite;
        if (key.empty()) continue;
        Resolved& r = resolved_[i];
        // The cache is asked again only when the slot's key has changed, for example after a skin
        // switch.
        if (!r.sprite || r.key != key) r = {key, SpriteCache::Load(key)};  // never null
        SlotPlacement p = skeleton->Placement(i);
        parts.push_back({r.sprite.get(), t.TransformPoint(Vec3{p.position.x, p.position.y, 0}), turn + p.rotation,
                         {scale.x * p.scale.x, scale.y * p.scale.y}});
    }
    return parts;
}

Rect MeshRenderer::bounds() const {
    std::vector<Part> parts = Parts();
    // Without this return the starting extremes below would give a width of -2e30.
    if (parts.empty()) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Part& p : parts) {
        Rect b = RenderContext::SpriteBounds(*p.sprite, p.position, p.rotation, p.scale);
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.width), y1 = std::max(y1, b.y + b.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void MeshRenderer::Draw(RenderContext& context) {
    for (const Part& p : Parts()) {
        SpriteDraw d;
        d.position = p.position;
        d.rotation = p.rotation;
        d.scale = p.scale;
        d.color = color;
        context.DrawSprite(*p.sprite, d);
    }
}

}  // namespace engine
