// Rendering components configured from scene data and animated by tweens.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Properties.h"

namespace render_test {
namespace {

using engine::SpriteRenderer;

class ComponentData : public RenderTest {
protected:
    // The cache is reached through static functions and outlives a test, so sprites loaded here
    // would remain for the next one. It is emptied before the base fixture shuts down.
    void TearDown() override {
        engine::SpriteCache::Clear();
        RenderTest::TearDown();
    }
    // The name render.json is what load errors mention; the wrong-value test searches for it.
    bool Load(const std::string& text) {
        return engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), text, "render.json");
    }
};

TEST_F(ComponentData, SceneFilesGiveSpritesByKey) {
    ASSERT_TRUE(Load(R"([
      {"name": "Bride", "components": [{"type": "SpriteRenderer", "fields": {
          "sprite": "emoji:👰", "color": "#FFFFFF80", "sortingOrder": 7, "flipX": true,
          "maskInteraction": "VisibleOutsideMask"}}]},
      {"name": "Burst", "components": [{"type": "ParticleEffect", "fields": {
          "sprite": "shape:circle:#FFCC00:12", "count": 5, "gravity": 3.5, "playOnAwake": false}}]},
      {"name": "Mask", "components": [{"type": "SpriteMask", "fields": {"size": [2, 1]}}]}
    ])"));
    auto* bride = engine::GameObject::Find("Bride")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(bride);
    // Compares identity, not looks: loading the same key again must return the very sprite the
    // scene file got.
    EXPECT_EQ(bride->sprite, engine::SpriteCache::Load("emoji:👰"));
    EXPECT_EQ(bride->sortingOrder, 7);
    EXPECT_TRUE(bride->flipX);
    EXPECT_NEAR(bride->color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(bride->maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask);
    auto* burst = engine::GameObject::Find("Burst")->GetComponent<engine::ParticleEffect>();
    EXPECT_EQ(burst->count, 5);
    EXPECT_FLOAT_EQ(burst->gravity, 3.5f);
    // With playOnAwake false the effect is loaded but stays idle.
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(engine::GameObject::Find("Mask")->GetComponent<engine::SpriteMask>()->size, (engine::Vec2{2, 1}));
}

TEST_F(ComponentData, AWrongSpriteValueIsReportedWithItsPlace) {
    engine::log::Quiet quiet;
    EXPECT_FALSE(Load(R"([{"name": "X", "components": [{"type": "SpriteRenderer", "fields": {"sprite": 12}}]}])"));
    bool named = false;
    // Both words must be in the same log entry. A message naming the file and another naming the
    // field would not help anyone find the mistake.
    for (const auto& e : engine::log::Recent()) named |= e.text.find("render.json") != std::string::npos &&
                                                         e.text.find("sprite") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(ComponentData, FadeAndColourTweensDriveTheSpriteColour) {
    auto& r = MakeSprite("shape:circle:#FFFFFF:8", {0, 0, 0});
    engine::DOFade(r, 0.f, 0.5f).SetEase(engine::Ease::Linear);
    Seconds(0.25);
    // Halfway through a linear half-second fade alpha is about 0.5; the tolerance allows for time
    // advancing in whole frames.
    EXPECT_NEAR(r.color.a, 0.5f, 0.05f);
    Seconds(0.3);
    // 0.25 + 0.3 is past the 0.5 second end, so the value must be exactly the target with no
    // overshoot.
    EXPECT_FLOAT_EQ(r.color.a, 0);
    engine::DOColor(r, engine::Color{1, 0, 0, 1}, 0.1f);
    Seconds(0.2);
    // The sprite was faded out before this tween, so reaching alpha 1 shows that DOColor drives
    // alpha along with the colour channels.
    EXPECT_EQ(r.color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace render_test
