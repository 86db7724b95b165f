// Particle bursts: emission, motion, expiry, determinism and drawing.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleEffect.h"

namespace render_test {
namespace {

using engine::ParticleEffect;

class Particles : public RenderTest {
protected:
    ParticleEffect& MakeEffect(bool playOnAwake = false) {
        // The object is created inactive so every setting below is in place before SetActive(true)
        // wakes the component; a burst with playOnAwake starts at that moment.
        auto& go = Make("Burst", nullptr, false);
        auto& fx = go.AddComponent<ParticleEffect>();
        fx.playOnAwake = playOnAwake;
        fx.count = 12;
        fx.lifetime = 0.5f;
        fx.speed = 2;
        go.SetActive(true);
        return fx;
    }
};

TEST_F(Particles, BurstSpreadsAndEndsAfterItsLifetime) {
    auto& fx = MakeEffect(true);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 12u);
    Frames(6);  // 0.1 s
    engine::Rect spread = fx.bounds();
    EXPECT_GT(spread.width, 0.2f);
    // Together with the six frames above this makes 0.6 s, past the 0.5 s lifetime, so the last
    // particle has expired and the bounds collapse to zero width.
    Seconds(0.5);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.bounds().width, 0);
}

TEST_F(Particles, SameSeedSameBurst) {
    auto run = [&] {
        // Reseeding inside the lambda gives both runs the same random sequence; the second would
        // otherwise carry on where the first stopped.
        engine::Random::InitState(42);
        auto& fx = MakeEffect();
        fx.Play();
        Frames(10);
        engine::Rect r = fx.bounds();
        engine::Destroy(&fx.gameObject());
        // A frame passes so the destroyed burst is gone before the next run begins.
        Frames(1);
        return r;
    };
    engine::Rect a = run(), b = run();
    EXPECT_EQ(a, b);
}

TEST_F(Particles, GravityPullsDownAndStopClears) {
    auto& fx = MakeEffect();
    fx.spread = 0;
    fx.direction = 0;  // all to the right
    fx.speedRandomness = 0;
    fx.gravity = 10;
    fx.Play();
    Frames(12);  // 0.2 s: y = -0.5 * 10 * 0.04 = -0.2
    engine::Rect r = fx.bounds();
    const float half = 0.08f;  // the default disc: 16 pixels, 0.16 units
    EXPECT_NEAR(r.y + r.height / 2, -0.2f, 0.03f);
    // r.x is the left edge of the disc, so adding half its width gives the centre: speed 2 for 0.2
    // s is 0.4.
    EXPECT_NEAR(r.x + half, 0.4f, 0.03f);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(Particles, DrawsOneQuadPerParticleAndCanDestroyItself) {
    ResetSystem(std::make_unique<engine::NullRenderDevice>(kWidth, kHeight));
    MakeCamera();
    auto& fx = MakeEffect();
    fx.destroyWhenDone = true;
    fx.speed = 0;
    fx.Play();
    engine::Ref<engine::GameObject> object(fx.gameObject());
    Frames(1);
    EXPECT_EQ(system().device().stats().quads, 12);
    Seconds(0.6);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace render_test
