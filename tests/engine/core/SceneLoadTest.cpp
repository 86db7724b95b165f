// Scene files through the SceneManager: held activation, surviving objects, failed loads.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/resources/SceneFiles.h"
#include "tests/support/HeadlessFixture.h"

namespace scene_load_test {
namespace {

using engine::GameObject;

// Copies its fields when it wakes, so a test can tell whether the loader had filled in values and
// linked references before Awake ran.
class Tracker : public engine::Behaviour {
public:
    int value = 0;
    engine::Ref<Tracker> partner;
    // Starts at -1, a value the fixture scenes are not expected to give, so a Tracker that never
    // woke stands out.
    int valueAtAwake = -1;
    bool partnerAtAwake = false;
    // Static, so the count covers Trackers of every scene and outlasts the scene that made them;
    // SetUp must zero it for each test.
    static inline int awakes = 0;

    void Awake() override {
        ++awakes;
        valueAtAwake = value;
        partnerAtAwake = static_cast<bool>(partner);
    }
};

VORN_REFLECT(Tracker) {
    r.Field("value", &Tracker::value);
    r.Field("partner", &Tracker::partner);
}

class SceneLoad : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        Tracker::awakes = 0;
        ASSERT_TRUE(engine::InstallSceneFiles("tests/fixtures/sceneload"));
        scenes().LoadScene("First");
        // A load takes effect in a frame, not inside the call, so one frame must pass before the
        // active scene is checked.
        Frames(1);
        ASSERT_EQ(scenes().GetActiveScene().name(), "First");
        old_ = GameObject::Find("Old")->GetComponent<Tracker>();
        // Zeroed a second time to drop the wakes of First itself; from here on the count belongs
        // to the load under test.
        Tracker::awakes = 0;
    }
    engine::SceneManager& scenes() { return engine::SceneManager::Get(); }
    engine::Ref<Tracker> old_;
};

TEST_F(SceneLoad, HeldActivationWaitsThenReplacesTheSceneButNotSurvivors) {
    GameObject& survivor = Make("Survivor");
    engine::DontDestroyOnLoad(survivor);
    auto op = scenes().LoadSceneAsync("Second");
    // Must be set before any frame runs. LoadsByBuildIndex shows that an unheld load finishes
    // within one frame.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Tracker::awakes, 0);
    EXPECT_TRUE(old_);
    EXPECT_EQ(GameObject::Find("New"), nullptr);

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Second");
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
    // Both wakes come from Second: Survivor has no Tracker, so it cannot add to the count.
    EXPECT_EQ(Tracker::awakes, 2);
    EXPECT_FALSE(old_);  // the old scene's objects are gone
    // Compares addresses, so a copy with the same name would not pass as the surviving object.
    EXPECT_EQ(GameObject::Find("Survivor"), &survivor);
    auto* fresh = GameObject::Find("New")->GetComponent<Tracker>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->valueAtAwake, 3);
    // The partner was already linked when Awake ran, so references are resolved before the first
    // wake.
    EXPECT_TRUE(fresh->partnerAtAwake);
    EXPECT_NE(engine::Camera::main(), nullptr);
}

TEST_F(SceneLoad, LoadsByBuildIndex) {
    auto op = scenes().LoadSceneAsync(1);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().GetActiveScene().name(), "Second");
}

TEST_F(SceneLoad, FailedLoadsAreReportedAndTheCurrentSceneStays) {
    engine::log::Quiet quiet;
    struct Case {
        const char* name;
        const char* error;
    };
    // One row for each way to fail: a field of the wrong type, a file that cannot be read, and a
    // path given where a plain scene name belongs.
    const Case cases[] = {
        {"Broken", "Broken.json at /1/components/0/fields/value: expected an integer"},
        {"Nowhere", "Nowhere.json: cannot be read"},
        {"../scenes/First", "is not a scene name"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier row could satisfy the search below.
        engine::log::ClearRecent();
        auto op = scenes().LoadSceneAsync(c.name);
        Frames(1);
        EXPECT_TRUE(op->isDone()) << c.name;
        EXPECT_TRUE(op->failed()) << c.name;
        EXPECT_TRUE(old_) << c.name;
        EXPECT_EQ(scenes().GetActiveScene().name(), "First");
        bool reported = false;
        // Looks for a part of the text, since a log entry may carry more around the message.
        for (auto& e : engine::log::Recent()) reported = reported || e.text.find(c.error) != std::string::npos;
        EXPECT_TRUE(reported) << c.name;
    }
    EXPECT_EQ(Tracker::awakes, 0);  // nothing of a failed scene woke
}

using SceneFilesInstall = vorn::testing::HeadlessTest;

// Uses the bare headless fixture, because SceneLoad's SetUp would install a good scene folder
// first.
TEST_F(SceneFilesInstall, AMissingBuildListIsReported) {
    engine::log::Quiet quiet;
    EXPECT_FALSE(engine::InstallSceneFiles("tests/fixtures/none"));
}

}  // namespace
}  // namespace scene_load_test
