/*
 * Records input and application events over 30 frames, turns the recording into script text,
 * parses that and replays it through a Runner in a second World. Both runs note each event with
 * its frame number, and the two lists must be equal, so the order within a frame counts too. A
 * separate test covers the rules for the settings at the head of a script.
 */
#include "engine/scenario/Recorder.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scenario/Runner.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace engine::scenario;

namespace {

class RecorderTest : public vorn::testing::HeadlessTest {};

// What the replay delivers, frame by frame, is what was recorded.
TEST_F(RecorderTest, ReplayDeliversEveryEventOnItsFrame) {
    // The quotes in the path have to be escaped in the script text and come back unchanged from
    // the parser.
    Recorder rec(42, "assets/devices/my \"phone\".json");
    std::vector<std::string> live;
    auto note = [&](const std::string& what) { live.push_back(std::to_string(Time::frameCount()) + " " + what); };
    for (int f = 0; f < 30; ++f) {
        if (f == 3) { rec.PointerDown({10, 20}); note("down 10,20"); }
        if (f == 3 || f == 5 || f == 6) { rec.PointerMove({10.5f + f, 20}); note("move " + std::to_string(f)); }
        // The move just above already gave 10.5 + 6 = 16.5, so this is the same place again and no
        // note is made of it.
        if (f == 6) rec.PointerMove({16.5f, 20});  // unchanged: not recorded
        if (f == 8) { rec.PointerUp({16.5f, 20}); note("up"); }
        if (f == 12) { rec.Pause(true); note("pause"); }
        if (f == 12) { rec.Pause(false); note("resume"); }
        if (f == 20) { rec.Network(false); note("network off"); }
        Frames(1);
        rec.FrameStepped();
    }
    // The last event is on frame 20, but the replay must also run the quiet frames up to this
    // count.
    const std::int64_t endFrame = Time::frameCount();

    std::string error;
    auto script = ParseScript(rec.Text(), "rec.scenario", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 42u);
    EXPECT_EQ(script->device, "assets/devices/my \"phone\".json");

    // A fresh world for the replay, as a new process would have.
    std::vector<std::string> replayed;
    {
        World replay;
        const std::int64_t base = Time::frameCount();
        auto at = [&](const std::string& what) {
            replayed.push_back(std::to_string(Time::frameCount() - base) + " " + what);
        };
        int moves = 0;
        const int moveFrames[] = {3, 5, 6};
        Hooks h;
        h.pointerDown = [&](Vec2 p) { at("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); };
        // The text names the frame on which this move was recorded, taken in order, and at puts
        // the frame on which it arrives in front; the two must agree.
        h.pointerMove = [&](Vec2) { at("move " + std::to_string(moveFrames[moves++])); };
        h.pointerUp = [&](Vec2) { at("up"); };
        h.setNetwork = [&](bool on) { at(on ? "network on" : "network off"); };
        replay.applicationPause.Add([&](bool p) { at(p ? "pause" : "resume"); });
        Runner runner(*script, h, ".");
        int frames = 0;
        while (runner.BeforeFrame() && frames < 1000) {
            replay.Step();
            ++frames;
        }
        EXPECT_TRUE(runner.finished()) << runner.failure();
        EXPECT_EQ(frames, endFrame);
    }
    EXPECT_EQ(replayed, live);
}

TEST(RecorderScript, SettingsMustHeadTheScript) {
    std::string error;
    EXPECT_FALSE(ParseScript("wait 1\nseed 3\n", "s", error));
    EXPECT_EQ(error, "s:2: seed: must come before the first step");
    EXPECT_FALSE(ParseScript("seed -4\n", "s", error));
    EXPECT_EQ(error, "s:1: seed: '-4' is not a seed");
    auto plain = ParseScript("wait 1\n", "s", error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->seed);
    EXPECT_EQ(plain->device, "");
}

}  // namespace
