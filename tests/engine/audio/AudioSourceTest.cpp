/*
 * Steps an audio source frame by frame and counts the frames until it falls silent. A frame lasts
 * a sixtieth of a second, so a clip of 0.5 s must take 30 frames. Most clips here are made from a
 * name and a length, which is enough to test timing without files. The last test repeats the
 * timing on the device back end and then returns to the silent one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public vorn::testing::HeadlessTest {
protected:
    // Turns playOnAwake off so that enabling the source does not start its clip and the frame
    // counts begin at the test's own Play.
    AudioSource& Source(bool active = true) {
        auto& go = Make("Audio", nullptr, active);
        auto& s = go.AddComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    // Frames until the source falls silent (at most `limit`).
    int FramesUntilSilent(const AudioSource& s, int limit = 1000) {
        int n = 0;
        // The limit ends the loop for a source that never falls silent, such as a looping one; a
        // result equal to the limit therefore proves no end.
        while (s.isPlaying() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(AudioSourceTest, StopsExactlyWhenTheClipsLengthHasPassed) {
    AudioSource& s = Source();
    s.clip = AudioClip::Silent("voice", 0.5f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(FramesUntilSilent(s), 30);

    s.clip = AudioClip::Get("win");  // a real file: 1 s
    s.Play();
    EXPECT_EQ(FramesUntilSilent(s), 60);
}

TEST_F(AudioSourceTest, ClipsPlayOnRealTimeWhileTheGameIsPaused) {
    AudioSource& s = Source();
    s.clip = AudioClip::Silent("voice", 0.5f);
    // With game time standing still, a clip timed by it would never end; the count must stay at
    // 30.
    engine::Time::SetTimeScale(0);
    s.Play();
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    AudioSource& s = Source();
    s.PlayOneShot(AudioClip::Silent("long", 1.0f));
    Frames(30);
    s.PlayOneShot(AudioClip::Silent("short", 0.25f));
    s.PlayOneShot(AudioClip::Silent("short", 0.25f));
    // The long shot needs 60 frames and has had 30. The short ones need 15 and end at frame 45, so
    // after 29 more frames one frame of the long shot is left.
    Frames(29);
    EXPECT_TRUE(s.isPlaying());  // the long one still sounds after the short ones ended
    EXPECT_EQ(FramesUntilSilent(s), 1);

    s.PlayOneShot(AudioClip::Silent("long", 1.0f));
    s.clip = AudioClip::Silent("main", 1.0f);
    s.Play();  // the clip and a one-shot together
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLeavesOneShotsAlone) {
    AudioSource& s = Source();
    s.clip = AudioClip::Silent("main", 0.5f);
    s.Play();
    Frames(20);
    // Ten frames of the first play were left; a restart gives the full 30 again.
    s.Play();
    EXPECT_EQ(FramesUntilSilent(s), 30);

    s.PlayOneShot(AudioClip::Silent("shot", 1.0f));
    s.clip = AudioClip::Silent("main", 0.25f);
    s.Play();
    // The one-shot has 50 of its 60 frames left after this, while the restarted clip needs just
    // 15, so the one-shot decides the count.
    Frames(10);
    s.Play();
    EXPECT_EQ(FramesUntilSilent(s), 50);  // the one-shot, started before both plays, runs its full second
}

TEST_F(AudioSourceTest, MusicLoopsUntilStoppedAndTakesANewClipAtPlay) {
    AudioSource& music = Source();
    music.loop = true;
    music.clip = AudioClip::Get("bg_menu");
    music.Play();
    // Ten seconds cover two and a half rounds of the four-second clip.
    Frames(60 * 10);
    EXPECT_TRUE(music.isPlaying());

    music.clip = AudioClip::Get("bg_ingame");
    music.loop = false;
    EXPECT_TRUE(music.isPlaying());  // a new clip waits for Play
    music.Play();
    EXPECT_EQ(FramesUntilSilent(music), 240);  // 4 s, played once
    music.loop = true;
    music.Play();
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndDisablingStopsIt) {
    AudioSource& s = Source();
    s.clip = AudioClip::Silent("main", 1.0f);
    s.SetEnabled(false);
    s.Play();
    s.PlayOneShot(s.clip);
    EXPECT_FALSE(s.isPlaying());

    s.SetEnabled(true);
    s.Play();
    s.PlayOneShot(s.clip);
    // Disabling must end both the clip and the one-shot started above.
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(false);
    s.SetEnabled(true);
    s.Play();  // enabled but on an inactive object
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
    // Made without Source(), so playOnAwake keeps its default, and inactive, so that clip and loop
    // are set before the first activation.
    auto& go = Make("Ambience", nullptr, false);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = AudioClip::Silent("rain", 2.0f);
    s.loop = true;
    EXPECT_FALSE(s.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AMissingClipIsSilentAndEndsAtOnce) {
    AudioSource& s = Source();
    // A clip of length zero is over as soon as it starts, and null is accepted by both play calls.
    s.clip = AudioClip::Silent("missing", 0);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    s.clip = nullptr;
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
}

// SDL's dummy driver stands in for a sound card: the device path mixes real samples.
TEST_F(AudioSourceTest, TheDeviceBackEndPlaysAndTimesLikeTheSilentOne) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set before this call, because SDL reads it when it opens
    // audio.
    ASSERT_EQ(engine::AudioDevice::Open(engine::AudioBackend::Device), engine::AudioBackend::Device);
    ::unsetenv("SDL_AUDIODRIVER");
    AudioSource& s = Source();
    s.clip = AudioClip::Get("time_out");
    s.Play();
    for (int i = 0; i < 40; ++i) s.PlayOneShot(AudioClip::Get("button_click"));  // more than the channels
    s.volume = 0.5f;
    // This frame and the 29 counted next make the 30 frames of the 0.5 s clip. The clicks last 0.1
    // s, about 6 frames, and neither they nor the volume change may shift that end.
    Frames(1);
    EXPECT_EQ(FramesUntilSilent(s), 29);
    s.loop = true;
    s.Play();
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // The back end is shared by the whole process, so the silent one is put back for later tests.
    EXPECT_EQ(engine::AudioDevice::Open(engine::AudioBackend::Silent), engine::AudioBackend::Silent);
}

}  // namespace
