/*
 * Play fills the particle list in world space, Update moves and expires the particles, and Draw
 * derives size and alpha from each one's age. Once emitted, particles no longer follow the object,
 * since their origin and z are taken at Play.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteCache.h"

namespace engine {

void ParticleEffect::Play() {
    Vec3 origin = transform().position();
    z_ = origin.z;
    particles_.clear();
    // A negative count would turn into a huge size here; the loop then emits nothing.
    particles_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        float angle = (direction + Random::Range(-spread / 2, spread / 2)) * kDeg2Rad;
        // Speed 3 with randomness 0.5 gives 1.5 to 4.5.
        float v = speed * (1 + Random::Range(-speedRandomness, speedRandomness));
        particles_.push_back({origin.xy(), {std::cos(angle) * v, std::sin(angle) * v}, 0});
    }
}

void ParticleEffect::Stop() { particles_.clear(); }

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    if (particles_.empty()) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    // Reached only when particles existed at the start of this update, so Stop or an effect never
    // played does not destroy the object.
    if (particles_.empty() && destroyWhenDone) Destroy(&gameObject());
}

const Sprite& ParticleEffect::drawn() const {
    return sprite ? *sprite : *SpriteCache::Load("shape:circle:#FFFFFF:16");
}

Rect ParticleEffect::bounds() const {
    if (particles_.empty()) return {};
    // The larger of the two scales is used for all ages, so the box covers each particle
    // throughout its life.
    Vec2 half = drawn().size() * (std::max(std::fabs(startSize), std::fabs(endSize)) / 2);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Particle& p : particles_) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    return {minX - half.x, minY - half.y, maxX - minX + 2 * half.x, maxY - minY + 2 * half.y};
}

void ParticleEffect::Draw(RenderContext& context) {
    const Sprite& s = drawn();
    for (const Particle& p : particles_) {
        // A lifetime of zero counts as fully aged, which avoids dividing by it.
        float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.f, 1.f) : 1.f;
        float size = Lerp(startSize, endSize, t);
        Color c = color;
        if (fade) c.a *= 1 - t;
        context.DrawSprite(s, {Vec3{p.position.x, p.position.y, z_}, 0, {size, size}, c});
    }
}

}  // namespace engine
