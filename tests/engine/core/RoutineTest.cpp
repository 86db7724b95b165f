/*
 * Checks when routines started on a behaviour take their first step, resume and stop. They note
 * the current frame number, and the tests compare those notes after stepping frames by hand, sixty
 * to a second. A routine runs at once up to its first wait, and later steps come in fixed phases
 * of a frame. Stopping it, deactivating its object or destroying that object ends it, and several
 * tests check that the world then holds no routines.
 */
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

std::string Frame() {
    return std::to_string(Time::frameCount());
}

// A behaviour that logs its hooks; tests start routines on it.
class Host : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<std::string> seen;
    // Notes go to seen unless a test sets log; then they share one list with the update hooks, so
    // that their order can be compared.
    void Note(const std::string& s) { (log ? *log : seen).push_back(s); }
    void Update() override {
        if (log) log->push_back("Update " + Frame());
    }
    void LateUpdate() override {
        if (log) log->push_back("LateUpdate " + Frame());
    }

    Routine Seconds(double s, bool real) {
        if (real)
            co_await WaitForSecondsRealtime(s);
        else
            co_await WaitForSeconds(s);
        Note("done " + Frame());
    }
    // Ticks once at the start, before its first wait, and then once a frame until it is stopped.
    Routine Ticker() {
        for (;;) {
            Note("tick " + Frame());
            co_await NextFrame();
        }
    }
};

class RoutineTest : public vorn::testing::HeadlessTest {
protected:
    // The base fixture is constructed before this member, so Make can already be used here.
    Host& host = Make("Host").AddComponent<Host>();
};

using V = std::vector<std::string>;

TEST_F(RoutineTest, GameSecondWaitsStopWithTimeScaleRealOnesDoNot) {
    Host& real = Make("Real").AddComponent<Host>();
    host.StartCoroutine(host.Seconds(1, false));
    real.StartCoroutine(real.Seconds(1, true));
    Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_TRUE(host.seen.empty());
    EXPECT_EQ(real.seen, V{"done 60"});
    // The two seconds at scale 0 took 120 frames and counted for nothing; 60 more complete the
    // game second at frame 180.
    Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(host.seen, V{"done 180"});
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateEndOfFrameAfterRendering) {
    V log;
    host.log = &log;
    world().AddHook(World::Phase::Render, [&] { log.push_back("Render " + Frame()); });
    // Moves to frame 1, and the log is cleared afterwards, so the list starts with the routine's
    // first step.
    Frames(1);
    // The closure needs a name that lives on through the frames: a coroutine lambda reads its
    // captures from the closure object, which a temporary would not keep alive.
    auto routine = [&]() -> Routine {
        log.push_back("first step " + Frame());
        co_await NextFrame();
        log.push_back("next frame " + Frame());
        co_await WaitForEndOfFrame();
        log.push_back("end of frame " + Frame());
        // Already at the end of frame 2, so this waits for the end of frame 3 and does not return
        // at once.
        co_await WaitForEndOfFrame();
        log.push_back("end of frame " + Frame());
    };
    log.clear();
    host.StartCoroutine(routine());
    Frames(2);
    EXPECT_EQ(log, (V{"first step 1", "Update 2", "next frame 2", "LateUpdate 2", "Render 2",
                      "end of frame 2", "Update 3", "LateUpdate 3", "Render 3", "end of frame 3"}));
}

TEST_F(RoutineTest, PredicatesAndSignalsResumeInTheRoutinePhaseAfterTheyTurnTrue) {
    bool ready = false;
    Signal signal;
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        host.Note("until " + Frame());
        co_await WaitWhile([&] { return ready; });
        host.Note("while " + Frame());
        co_await WaitFor(signal);
        host.Note("signal " + Frame());
    };
    host.StartCoroutine(routine());
    Frames(3);
    // The condition turns true after frame 3 and is noticed in frame 4. The wait while it holds
    // then ends in frame 5, once it is false again.
    ready = true;
    Frames(1);
    ready = false;
    Frames(3);
    auto fire = signal.Callback();
    // Firing between frames resumes nothing by itself; the note comes with the next frame, number
    // 8.
    fire();
    Frames(1);
    EXPECT_EQ(host.seen, (V{"until 4", "while 5", "signal 8"}));
    fire();  // a kept callback outlives its routine harmlessly
}

TEST_F(RoutineTest, AParentResumesInTheStepItsChildEnds) {
    auto child = [&](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        host.Note("child " + Frame());
    };
    auto parent = [&]() -> Routine {
        co_await child(0);  // ends at once: the parent runs straight on
        host.Note("after instant " + Frame());
        // Starts in frame 0 and waits twice, so child and parent both note frame 2, with no frame
        // lost between them.
        co_await child(2);
        host.Note("after child " + Frame());
    };
    host.StartCoroutine(parent());
    EXPECT_EQ(host.seen, (V{"child 0", "after instant 0"}));
    Frames(3);
    EXPECT_EQ(host.seen, (V{"child 0", "after instant 0", "child 2", "after child 2"}));
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItWaitsOn) {
    auto child = [&]() -> Routine {
        for (;;) {
            host.Note("child " + Frame());
            co_await NextFrame();
        }
    };
    auto parent = [&]() -> Routine {
        co_await child();
        host.Note("parent resumed");
    };
    RoutineHandle h = host.StartCoroutine(parent());
    Frames(1);
    // The handle names the parent, yet the ticks come from the child; both have to go, or the
    // child would tick on.
    host.StopCoroutine(h);
    Frames(3);
    EXPECT_EQ(host.seen, (V{"child 0", "child 1"}));
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(RoutineTest, StopOneOrAll) {
    Host& other = Make("Other").AddComponent<Host>();
    RoutineHandle a = host.StartCoroutine(host.Ticker());
    // Needs about 6 frames, so it is still waiting when everything is stopped after 2.
    host.StartCoroutine(host.Seconds(0.1, false));
    other.StartCoroutine(other.Ticker());
    Frames(1);
    host.StopCoroutine(a);
    Frames(1);
    EXPECT_EQ(host.seen, (V{"tick 0", "tick 1"}));
    host.StopAllCoroutines();
    // Brings the total to 12 frames, so the other ticker has 12 ticks and its first one at frame
    // 0, which makes 13.
    Frames(10);
    EXPECT_EQ(host.seen.size(), 2u);    // the wait never finished
    EXPECT_EQ(other.seen.size(), 13u);  // another behaviour's routines go on
}

TEST_F(RoutineTest, StoppingANullHandleStopsNothing) {
    log::Quiet quiet;
    GameObject& off = Make("Off", nullptr, false);
    Host& asleep = off.AddComponent<Host>();
    RoutineHandle none = asleep.StartCoroutine(asleep.Ticker());  // not started: inactive object
    EXPECT_FALSE(none);
    host.StartCoroutine(host.Ticker());
    // An empty handle must not match the ticker that runs on the host.
    asleep.StopCoroutine(none);
    Frames(2);
    EXPECT_EQ(host.seen, (V{"tick 0", "tick 1", "tick 2"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGoodDisablingDoesNot) {
    Host& disabled = Make("Disabled").AddComponent<Host>();
    host.StartCoroutine(host.Ticker());
    disabled.StartCoroutine(disabled.Ticker());
    Frames(1);
    host.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    Frames(1);
    // Activating the object again does not revive the ticker, which stays at its two ticks, while
    // the one on the disabled behaviour has ticked in each frame.
    host.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(host.seen, (V{"tick 0", "tick 1"}));
    EXPECT_EQ(disabled.seen, (V{"tick 0", "tick 1", "tick 2", "tick 3"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    host.StartCoroutine(host.Ticker());
    // Would finish after about 3 frames, well within the ten below, if its owner lived on.
    Routine wait = host.Seconds(0.05, false);
    host.StartCoroutine(std::move(wait));
    Ref<Host> ref(host);
    Destroy(&host.gameObject());
    Frames(10);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsObject) {
    // Filled in when StartCoroutine returns. The routine waits a frame before it reads the handle,
    // so it does not see it empty.
    RoutineHandle self;
    auto stopper = [&]() -> Routine {
        co_await NextFrame();
        host.StopCoroutine(self);
        host.Note("after stop " + Frame());  // runs on to its next wait
        co_await NextFrame();
        host.Note("never");
    };
    self = host.StartCoroutine(stopper());
    Host& doomed = Make("Doomed").AddComponent<Host>();
    auto destroyer = [&]() -> Routine {
        co_await NextFrame();
        Destroy(&doomed.gameObject());
        co_await WaitForEndOfFrame();
        // Written to the host, not to the doomed object, so that a wrong resume would show in the
        // check below.
        host.Note("never either");
    };
    doomed.StartCoroutine(destroyer());
    Frames(4);
    EXPECT_EQ(host.seen, V{"after stop 1"});
    EXPECT_EQ(world().routineCount(), 0u);
}

// Starts a routine from Start and one from the first Update.
class Starter : public Behaviour {
public:
    std::vector<std::string> seen;
    bool updated = false;
    void Start() override { StartCoroutine(Run("start")); }
    void Update() override {
        if (!updated) StartCoroutine(Run("update"));
        updated = true;
    }
    // Takes the text by value, so the coroutine keeps its own copy after the caller's temporary is
    // gone.
    Routine Run(std::string from) {
        seen.push_back(from + " first " + Frame());
        co_await NextFrame();
        seen.push_back(from + " next " + Frame());
    }
};

TEST_F(RoutineTest, RoutinesStartedInStartOrUpdateRunTheirFirstStepAtOnce) {
    Starter& s = Make("Starter").AddComponent<Starter>();
    Frames(2);
    // Start and the first Update fall in the same frame, and both routines resume one frame later
    // in the order they were started.
    EXPECT_EQ(s.seen, (V{"start first 1", "update first 1", "start next 2", "update next 2"}));
}

}  // namespace
