/*
 * Parses short scripts and plays them against a headless world, then checks the failure text,
 * where an empty one means success. The runner is asked before each frame whether to go on, and
 * the world steps only if it says yes. Pointer steps reach the test through hooks that note each
 * call as text. Failures name the script, the line and the step, so they show how far a script
 * came.
 */
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scenario/Runner.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace engine::scenario;

namespace {

class RunnerTest : public vorn::testing::HeadlessTest {
protected:
    std::vector<std::string> pointer;
    // The callbacks write to this fixture, so they must not be used after the test has ended.
    Hooks hooks() {
        Hooks h;
        h.pointerDown = [this](Vec2 p) { pointer.push_back("down " + Where(p)); };
        h.pointerMove = [this](Vec2 p) { pointer.push_back("move " + Where(p)); };
        h.pointerUp = [this](Vec2 p) { pointer.push_back("up " + Where(p)); };
        return h;
    }
    static std::string Where(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    // Runs the script to its end (or failure) and returns the failure text.
    std::string Play(const std::string& text, Hooks h, const std::function<void()>& meanwhile = {}) {
        const int maxFrames = 2000;
        std::string error;
        auto script = ParseScript(text, "t.scenario", error);
        EXPECT_TRUE(script) << error;
        Runner runner(*script, std::move(h), ".");
        // Called when the runner exists but before its first frame, so events and logs made here
        // fall within the run.
        if (meanwhile) meanwhile();
        // The limit ends a script that would never finish, and the check below then fails.
        for (int i = 0; i < maxFrames && runner.BeforeFrame(); ++i) Frames(1);
        EXPECT_TRUE(runner.finished() || runner.failed());
        return runner.failure();
    }
};

TEST(ScriptParse, WordsQuotesAndComments) {
    std::string error;
    auto s = ParseScript("# header\n\nexpect text Canvas/Title \"Level \\\"1\\\"\" # trailing\nwait 1.5\n", "x", error);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_EQ(s->steps[0].line, 3);
    EXPECT_EQ(s->steps[0].args, (std::vector<std::string>{"text", "Canvas/Title", "Level \"1\""}));
    EXPECT_FALSE(ParseScript("tap \"unclosed\n", "bad.scenario", error));
    EXPECT_EQ(error, "bad.scenario:1: unterminated quoted word");
}

TEST_F(RunnerTest, WaitsUseRealTimeEvenWhenGameTimeStops) {
    Time::SetTimeScale(0);
    EXPECT_EQ(Play("wait 2\n", {}), "");
    // A wait can end only on a frame, hence the tolerance.
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1.0 / 30);
}

TEST_F(RunnerTest, WaitUntilSeesObjectsAndTimesOut) {
    // The box starts inactive, yet exists must find its child. The first two steps hold at once
    // and only the third waits and runs out of time.
    auto& box = Make("Box", nullptr, false);
    Make("Child", &box.transform());
    std::string fail = Play("expect exists Box/Child\nexpect inactive Box\nwait-until active Box timeout 0.5\n", {});
    EXPECT_EQ(fail, "t.scenario:3: wait-until: timed out after 0.500000 s");
    box.SetActive(true);
    EXPECT_EQ(Play("wait-until active Box/Child\nexpect not inactive Box\n", {}), "");
}

TEST_F(RunnerTest, ExpectationsOnTraceEventsAndLogs) {
    log::Quiet quiet;
    std::string fail = Play(
        "expect event level_start level=3 ratio=0.5\n"
        "expect not event level_start level=4\n"
        "expect log \"Init Main\"\n"
        "expect event level_end\n",
        {}, [] {
            trace::Emit("analytics", {{"name", std::string("level_start")}, {"level", std::int64_t(3)}, {"ratio", 0.5}});
            log::Info("Init Main Controller");
        });
    EXPECT_EQ(fail, "t.scenario:4: expect: does not hold");
}

TEST_F(RunnerTest, PointerStepsPressDragAndReleaseOverFrames) {
    auto& cam = Make("Camera").AddComponent<Camera>();
    cam.gameObject().SetTag("MainCamera");
    Screen::Set(100, 200, 160);
    cam.orthographicSize = 10;  // 20 units tall, 10 wide: 10 px per unit
    // The camera centre is at pixel 50,100, so the target at 2,3 appears at 50 + 20 = 70 and 100 +
    // 30 = 130.
    Make("Target").transform().SetPosition({2, 3, 0});
    EXPECT_EQ(Play("tap Target\ndrag-to-at 0 0 0\ndrag-by 10 20 0\n", hooks()), "");
    EXPECT_EQ(pointer, (std::vector<std::string>{"down 70,130", "up 70,130", "move 0,0", "move 10,20"}));
}

// The hooks are empty here, so a step that needs one has to fail with a message. A tap is reported
// as press-at, its first half.
TEST_F(RunnerTest, MissingPiecesAndUnknownStepsFailClearly) {
    EXPECT_EQ(Play("tap-at 1 1\n", {}), "t.scenario:1: press-at: pointer input is not available in this build");
    EXPECT_EQ(Play("fly away\n", {}), "t.scenario:1: fly: unknown step");
    EXPECT_EQ(Play("expect text A B\n", {}), "t.scenario:1: expect: texts cannot be read in this build");
}

}  // namespace
