#pragma once
// A burst of sprite particles: Play emits `count` at once from the object's position, each
// flying off in a random direction of the spread, pulled down by gravity, shrinking or growing
// and fading over its lifetime. Directions and speeds come from engine::Random, so a run seed
// makes the effect repeat exactly.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleEffect : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  // null: a small white disc
    int count = 20;
    float lifetime = 1;             // seconds
    float speed = 3;                // world units per second
    float speedRandomness = 0.5f;   // each speed varies by up to this fraction either way
    float direction = 90;           // degrees, 90 is up
    float spread = 360;             // degrees around `direction`
    float gravity = 0;              // world units per second squared, downwards
    float startSize = 1, endSize = 1;  // sprite scale
    Color color = Color::white();
    bool fade = true;               // alpha falls to 0 over the lifetime
    bool playOnAwake = true;        // plays each time the effect is enabled
    bool useUnscaledTime = false;
    bool destroyWhenDone = false;   // destroys its object once the last particle is gone

    void Play();
    void Stop();  // removes the particles at once
    bool isPlaying() const { return !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

    void OnEnable() override;
    void Update() override;
    Rect bounds() const override;
    void Draw(RenderContext& context) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age;
    };
    const Sprite& drawn() const;
    std::vector<Particle> particles_;
    float z_ = 0;
};

}  // namespace engine
