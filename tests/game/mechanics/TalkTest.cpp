/*
 * Checks how spoken lines appear, lock other objects and end. Taps on scene buttons or direct
 * calls start a narration line, a voiced bubble or a locked playback, and time is then stepped to
 * just before and just after the expected end. The locks are read from the flags on the draggable
 * objects or tried out by dragging them. The sound setting is static and outlives a scene, so
 * tests that depend on it set it themselves.
 */
#include <string>

#include "CharacterScene.h"
#include "engine/audio/AudioSource.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/LevelAudio.h"
#include "game/mechanics/LevelBubble.h"
#include "game/mechanics/LevelTalk.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/UserData.h"

namespace {

using VornToolKit::WordIDs;

class TalkTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        // Set before the fixture loads, so components that read the setting while starting up
        // already find sound on.
        game::UserData::soundOn(true);
        LoadFixture("characters/talk.json");
    }
    void TearDown() override {
        // Some tests finish with sound off, and the static setting would otherwise carry over into
        // the next test.
        game::UserData::soundOn(true);
        CharacterScene::TearDown();
    }
    std::string Narration() { return Label("Level/Talk/Frame/Panel/Label"); }
    bool Narrating() { return Shown("Level/Talk/Frame"); }
    void Tap(const std::string& path) { finger.Tap(Obj(path)); }
};

TEST_F(TalkTest, ANewLineReplacesTheCurrentOneAndGetsTheFullShowTime) {
    Tap("Level/ButtonA");
    EXPECT_TRUE(Narrating());
    EXPECT_EQ(Narration(), Text(WordIDs::IDLv10_TextTalk_1));
    Seconds(1);
    Tap("Level/ButtonB");
    EXPECT_EQ(Narration(), Text(WordIDs::IDLv10_TextTalk_2));
    Seconds(1.9);  // 2.9 s after the first line: the first line's timer is gone
    EXPECT_TRUE(Narrating());
    // The second line is now 1.9 + 0.15 = 2.05 s old, just past a show time of 2 s counted from
    // its own start.
    Seconds(0.15);
    EXPECT_FALSE(Narrating());
}

TEST_F(TalkTest, NoTextMeansNoLineAndTheBarCanCloseTheBubble) {
    Tap("Level/ButtonNone");
    EXPECT_FALSE(Narrating());

    Tap("Level/ButtonA");
    ASSERT_TRUE(Narrating());
    game::LevelTalk::instance->DeactiveTextTalk();
    EXPECT_FALSE(Narrating());
    // A line after the close starts afresh; the closed one's timer does not cut it short.
    Seconds(1);
    Tap("Level/ButtonA");
    // 2.5 s have passed since the first line, so its 2 s timer would have run out by now, whereas
    // the new line is 1.5 s old and still due to show.
    Seconds(1.5);
    EXPECT_TRUE(Narrating());

    // Without a narration bubble the root's line goes nowhere.
    engine::GameObject& talk = Obj("Level/Talk");
    talk.SetActive(false);
    EXPECT_FALSE(Narrating());
    engine::Destroy(&talk);
    // Lets the destruction take effect before the next call.
    Frames(1);
    // There is nothing left to check on screen; the test passes if the call returns normally.
    game::LevelLoader::instance->ShowTalkText(WordIDs::IDLv10_TextTalk_2);
}

TEST_F(TalkTest, ABubbleWithAVoiceLineLocksItsObjectsForTheClipsLength) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        // Each pass needs a fresh scene, because the first one leaves both objects placed and the
        // bubble's show time changed.
        NewWorld();
        game::UserData::soundOn(sound);
        LoadFixture("characters/talk.json");
        int shown = 0, ended = 0;
        engine::GameObject& bubbleObj = Any("Level/Bubble");
        auto* levelBubble = bubbleObj.GetComponent<game::LevelBubble>();
        levelBubble->actionStartShow.AddListener([&] { ++shown; });
        levelBubble->actionEndShow.AddListener([&] { ++ended; });

        engine::GameObject& cake = Obj("Level/Cake");
        engine::GameObject& fish = Obj("Level/Fish");
        Tap("Level/Bell");
        // The drags below use up time of their own, so the start is noted here and the remaining
        // wait is worked out from it.
        const double start = engine::Time::time();
        EXPECT_TRUE(bubbleObj.activeSelf());
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Label("Level/Bubble/Label"), Text(WordIDs::IDLv10_TextTalk_3));
        EXPECT_FLOAT_EQ(levelBubble->showTime, 3.2f);  // the voice line's length replaces the 2 s
        // With sound off the clip does not play, yet the bubble still takes over its length and
        // keeps the same timing.
        EXPECT_EQ(Get<engine::AudioSource>("Level/Voice").isPlaying(), sound);

        // While it shows, both objects are refused where they would otherwise land.
        Drag(cake, At("Level/Plate"));
        EXPECT_FALSE(cake.GetComponent<game::DragDrop>()->IsCompleted);
        Drag(fish, At("Level/Bowl"));
        EXPECT_FALSE(fish.GetComponent<game::DragDropCollision>()->IsCompleted);

        // Stops 0.1 s before the 3.2 s are over; the next wait of 0.2 s then crosses the end.
        Seconds(3.2 - (engine::Time::time() - start) - 0.1);
        EXPECT_TRUE(bubbleObj.activeSelf());
        EXPECT_EQ(ended, 0);
        Seconds(0.2);
        EXPECT_FALSE(bubbleObj.activeSelf());
        EXPECT_EQ(ended, 1);

        // The same two drags as before now succeed, which shows that the lock refused them and not
        // the aim.
        Drag(cake, At("Level/Plate"));
        EXPECT_TRUE(cake.GetComponent<game::DragDrop>()->IsCompleted);
        Drag(fish, At("Level/Bowl"));
        EXPECT_TRUE(fish.GetComponent<game::DragDropCollision>()->IsCompleted);
    }
}

TEST_F(TalkTest, ABubbleSwitchedOffEarlyGivesTheObjectsBack) {
    engine::GameObject& bubbleObj = Any("Level/Bubble");
    Tap("Level/Bell");
    EXPECT_FALSE(Get<game::DragDrop>("Level/Cake").allowRightPos);
    bubbleObj.SetActive(false);
    // No frame runs after the switch-off, so the flags must be given back within the SetActive
    // call itself.
    EXPECT_TRUE(Get<game::DragDrop>("Level/Cake").allowRightPos);
    EXPECT_TRUE(Get<game::DragDropCollision>("Level/Fish").allowToRightPos);
}

TEST_F(TalkTest, ALockedVoicePlaybackHappensOnlyWithSoundOn) {
    auto& voice = Get<game::LevelAudio>("Level/Voice");
    auto& fish = Get<game::DragDropCollision>("Level/Fish");
    voice.useSoundTalkDelay = true;
    // The null entry stands for an empty slot: playback has to pass over it and still lock the
    // fish.
    voice.dragDropCollisions = {&fish, nullptr};
    int done = 0;
    voice.actionSoundTalkDone.AddListener([&] { ++done; });

    game::UserData::soundOn(false);
    voice.PlaySound();
    EXPECT_TRUE(fish.allowToRightPos);
    EXPECT_FALSE(Get<engine::AudioSource>("Level/Voice").isPlaying());
    // Longer than the 3.2 s clip, so a completion that merely came late would be noticed.
    Seconds(3.5);
    EXPECT_EQ(done, 0);

    game::UserData::soundOn(true);
    voice.PlaySound();
    EXPECT_FALSE(fish.allowToRightPos);
    // 3.1 s and then 3.25 s enclose the clip's end: the fish stays locked up to it and is free
    // after it.
    Seconds(3.1);
    EXPECT_FALSE(fish.allowToRightPos);
    Seconds(0.15);
    EXPECT_TRUE(fish.allowToRightPos);
    EXPECT_EQ(done, 1);
}

TEST_F(TalkTest, AStartTriggerFiresAfterItsDelayWhetherSoundIsOnOrNot) {
    for (bool sound : {true, false}) {
        game::UserData::soundOn(sound);
        // Created switched off, so the delay settings and the listener are in place before
        // activation starts the countdown.
        engine::GameObject& o = Make("Start", nullptr, false);
        auto& trigger = o.AddComponent<game::LevelAudio>();
        trigger.isPlaySoundDelay = true;
        trigger.timeSoundDelay = 0.5f;
        int fired = 0;
        trigger.actionPlaySoundDelayEnd.AddListener([&] { ++fired; });
        o.SetActive(true);
        Seconds(0.45);
        EXPECT_EQ(fired, 0) << sound;
        Seconds(0.1);
        EXPECT_EQ(fired, 1) << sound;
        // The listener refers to this pass's own counter, so the object is removed before that
        // counter goes out of scope.
        engine::Destroy(&o);
        Frames(1);
    }
}

}  // namespace
