// Scene-file fields and operations of the rendering components.
#include <optional>
#include <string_view>

#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// The match is exact and case-sensitive. An unknown name gives nullopt, which a caller can tell
// apart from a valid None.
std::optional<SpriteMaskInteraction> ParseMaskInteraction(std::string_view s) {
    if (s == "None") return SpriteMaskInteraction::None;
    if (s == "VisibleInsideMask") return SpriteMaskInteraction::VisibleInsideMask;
    if (s == "VisibleOutsideMask") return SpriteMaskInteraction::VisibleOutsideMask;
    return std::nullopt;
}
}  // namespace

// Reads a sprite reference: null clears it, a string is a SpriteCache key, and other kinds are
// reported as an error.
bool reflect::Codec<std::shared_ptr<Sprite>>::Read(const Value& v, std::shared_ptr<Sprite>& out) {
    if (v.isNull()) {
        out = nullptr;
        return true;
    }
    if (v.kind() != Value::Kind::String) return v.Expected("a sprite key");
    // A key that cannot be made still counts as read, because the cache logs the error and hands
    // back a placeholder. One bad key therefore does not fail this read.
    out = SpriteCache::Load(v.AsString());
    return true;
}

VORN_REFLECT_ENUM(SpriteMaskInteraction, ParseMaskInteraction);

// The quoted names are what scene data refers to, so changing one breaks scenes that use it.
VORN_REFLECT(Renderer) {
    r.Base<Behaviour>();
    r.Field("sortingOrder", &Renderer::sortingOrder);
}

// sortingOrder is not repeated here; it is registered with Renderer, which is named as the base.
VORN_REFLECT(SpriteRenderer) {
    r.Base<Renderer>();
    r.Field("sprite", &SpriteRenderer::sprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

// Names no base, so this block registers just the two fields.
VORN_REFLECT(SpriteMask) {
    r.Field("sprite", &SpriteMask::sprite);
    r.Field("size", &SpriteMask::size);
}

VORN_REFLECT(ParticleEffect) {
    r.Base<Renderer>();
    r.Field("sprite", &ParticleEffect::sprite);
    r.Field("count", &ParticleEffect::count);
    r.Field("lifetime", &ParticleEffect::lifetime);
    r.Field("speed", &ParticleEffect::speed);
    r.Field("speedRandomness", &ParticleEffect::speedRandomness);
    r.Field("direction", &ParticleEffect::direction);
    r.Field("spread", &ParticleEffect::spread);
    r.Field("gravity", &ParticleEffect::gravity);
    r.Field("startSize", &ParticleEffect::startSize);
    r.Field("endSize", &ParticleEffect::endSize);
    r.Field("color", &ParticleEffect::color);
    r.Field("fade", &ParticleEffect::fade);
    r.Field("playOnAwake", &ParticleEffect::playOnAwake);
    r.Field("useUnscaledTime", &ParticleEffect::useUnscaledTime);
    r.Field("destroyWhenDone", &ParticleEffect::destroyWhenDone);
    // Play and Stop are registered as operations to call by name, not as stored values.
    r.Op("Play", &ParticleEffect::Play);
    r.Op("Stop", &ParticleEffect::Stop);
}

}  // namespace engine
