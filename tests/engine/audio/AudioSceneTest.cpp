/*
 * Loads scenes from JSON text into the active scene and checks how the clip field of an audio
 * source is read. A string is a clip key and null means no clip. A key without a file logs an
 * error but the scene loads, while a value of another type makes the load fail.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioSource;

class AudioSceneTest : public vorn::testing::HeadlessTest {
protected:
    // The file name is just the label that load errors carry; the scene itself comes from the
    // text.
    bool Load(const std::string& text) {
        return engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), text, "level.json");
    }
    // Gives null both for an unknown object and for one without a source.
    static AudioSource* SourceOn(const char* name) {
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<AudioSource>() : nullptr;
    }
};

TEST_F(AudioSceneTest, ClipsAreNamedByKeyAndPlayOnAwakeStartsThem) {
    ASSERT_TRUE(Load(R"([
      {"name": "Music", "components": [{"type": "AudioSource", "fields": {
         "clip": "bg_menu", "loop": true, "volume": 0.5}}]},
      {"name": "Sfx", "components": [{"type": "AudioSource", "fields": {"clip": null, "playOnAwake": false}}]}
    ])"));
    AudioSource* music = SourceOn("Music");
    ASSERT_TRUE(music && music->clip);
    EXPECT_NEAR(music->clip->length(), 4.0f, 1e-3);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    // No frame has run since Load, so loading alone has started the music.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SourceOn("Sfx")->clip, nullptr);
}

TEST_F(AudioSceneTest, AMissingClipFileIsLoggedAndTheSceneStillLoads) {
    vorn::testing::LogCapture log;
    ASSERT_TRUE(Load(R"([{"name": "Voice", "components": [{"type": "AudioSource", "fields": {"clip": "voice/none"}}]}])"));
    EXPECT_NE(log.OnlyError().find("audio clip \"voice/none\""), std::string::npos) << log.OnlyError();
    EXPECT_FALSE(SourceOn("Voice")->isPlaying());
}

TEST_F(AudioSceneTest, AClipThatIsNotANameIsAnErrorWithItsPointer) {
    vorn::testing::LogCapture log;
    EXPECT_FALSE(Load(R"([{"name": "Voice", "components": [{"type": "AudioSource", "fields": {"clip": 5}}]}])"));
    ASSERT_FALSE(log.errors.empty());
    // The pointer counts from zero: first object, first component, then its clip field.
    EXPECT_NE(log.errors[0].find("level.json at /0/components/0/fields/clip: expected a clip name"), std::string::npos)
        << log.errors[0];
}

}  // namespace
