/*
 * Checks how clips are found by key and decoded, and what a key gives when its file is missing,
 * damaged or outside the audio folder. Bad keys still return a clip, one without samples, and the
 * reason goes to the log, which LogCapture collects. The fixture tests move the static clip root
 * to a temporary folder and put it back. The last test asks for a sound device that cannot open
 * and expects the silent back end instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioClip;
using vorn::testing::LogCapture;

TEST(AudioClipTest, LengthsComeFromTheDecodedFiles) {
    // Keys are given with and without an extension, and both forms must find their file.
    const std::pair<const char*, float> clips[] = {
        {"button_click.ogg", 0.1f}, {"win", 1.0f}, {"time_out", 0.5f}, {"bg_menu.ogg", 4.0f}};
    for (const auto& [key, seconds] : clips) {
        auto clip = AudioClip::Get(key);
        EXPECT_TRUE(clip->hasSamples()) << key;
        EXPECT_NEAR(clip->length(), seconds, 1e-3) << key;
    }
    EXPECT_EQ(AudioClip::Get("win"), AudioClip::Get("win"));  // one clip per key
    // Decoding for lengths needs no audio device: a headless run starts no SDL audio thread.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}


class ClipFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("vorn-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Read before SetRoot replaces it, as TearDown needs the old root for the tests that use
        // the real clips.
        previous_ = AudioClip::root();
        AudioClip::SetRoot(dir_.string());
    }
    void TearDown() override {
        AudioClip::SetRoot(previous_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string previous_;
};

TEST_F(ClipFolderTest, AMissingFileIsLoggedOnceAndGivesASilentClip) {
    LogCapture log;
    auto clip = AudioClip::Get("voice_01");
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->length(), 0);
    // A failed load is remembered too: the second lookup gives the same silent clip and must log
    // nothing more.
    EXPECT_EQ(AudioClip::Get("voice_01"), clip);
    EXPECT_EQ(log.OnlyError(), "audio clip \"voice_01\": no file " + (dir_ / "voice_01.wav").string() + " (nor .ogg)");
}

TEST_F(ClipFolderTest, AnUndecodableFileNamesTheKey) {
    std::ofstream(dir_ / "noise.wav") << "not a wave file";
    LogCapture log;
    auto clip = AudioClip::Get("noise.wav");
    EXPECT_EQ(clip->length(), 0);
    ASSERT_EQ(log.errors.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so a result of 0 means the
    // message has this prefix.
    EXPECT_EQ(log.errors[0].rfind("audio clip \"noise.wav\": cannot decode ", 0), 0u) << log.errors[0];
}

TEST_F(ClipFolderTest, KeysCannotLeaveTheAudioFolder) {
    std::filesystem::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "secret.wav") << "x";
    LogCapture log;
    // A climb, a climb hidden behind a subfolder, an absolute path and a backslash are each
    // refused with one error, four in all.
    for (const char* key : {"../secret.wav", "sub/../../secret.wav", "/etc/hosts", "a\\b.wav"})
        EXPECT_FALSE(AudioClip::Get(key)->hasSamples()) << key;
    ASSERT_EQ(log.errors.size(), 4u);
    EXPECT_NE(log.errors[0].find("not a path inside the audio folder"), std::string::npos);
}

TEST_F(ClipFolderTest, ADamagedFileIsFoundAtLoad) {
    std::ofstream(dir_ / "broken.wav") << "RIFF\x24\x00\x00\x00WAVEfmt nonsense";
    LogCapture log;
    // The damage must show here, at lookup, before a source tries to play the clip.
    auto clip = AudioClip::Get("broken");
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->length(), 0.0f);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("cannot decode"), std::string::npos) << log.errors[0];
}

TEST(AudioDeviceTest, NoSoundDeviceFallsBackToSilent) {
    // A driver that does not exist stands for a machine without sound.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    // Open returns the back end really in use, which can differ from the one asked for.
    EXPECT_EQ(engine::AudioDevice::Open(engine::AudioBackend::Device), engine::AudioBackend::Silent);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0].rfind("audio: no sound device", 0), 0u) << log.warnings[0];
    EXPECT_EQ(engine::AudioDevice::backend(), engine::AudioBackend::Silent);
    // Clips still decode with their real lengths.
    EXPECT_NEAR(AudioClip::Get("lose")->length(), 1.0f, 1e-3);
}

}  // namespace
