/*
 * Tests how scene loading reports faults in its JSON text. Broken structure, types, fields or
 * references make the load fail, while a faulty event call is logged and dropped and the scene
 * still loads. Both kinds are table-driven: a case supplies the text and a piece of the expected
 * message, which is looked for in the log's recent error lines. The log therefore has to be
 * cleared before each load. Two further tests cover several faults in one text and a failed load
 * while a game is running.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "tests/support/HeadlessFixture.h"

namespace reflect_test {
namespace {

struct BadCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* label;
    const char* text;
    const char* message;  // expected within one error line, after "bad.json at "
};

// Plain TEST_F tests below share this fixture; they must not call GetParam, which has a value only
// in TEST_P tests.
class LoadErrors : public vorn::testing::HeadlessTest, public ::testing::WithParamInterface<BadCase> {};

// Returns the error texts in log order and leaves out other levels, so warnings do not upset the
// counts. It sees whatever was logged since the last ClearRecent.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& e : engine::log::Recent())
        if (e.level == engine::log::Level::Error) out.push_back(e.text);
    return out;
}

TEST_P(LoadErrors, FailsNamingFilePointerAndProblem) {
    const BadCase& c = GetParam();
    engine::log::Quiet quiet;
    engine::log::ClearRecent();
    engine::Scene scene("Bad", -1);
    EXPECT_FALSE(engine::LoadSceneText(scene, c.text, "bad.json"));
    auto errors = Errors();
    // Fatal because the failure message below reads errors.front().
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // Searching with rfind from position 0 matches only at the start, so the line must begin with
    // the file name. Any line may match, as one fault can lead to more than one error.
    for (auto& e : errors) found = found || (e.rfind("bad.json", 0) == 0 && e.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << "wanted \"" << c.message << "\", got: " << errors.front();
}

// Places are given as JSON pointers with indexes from 0: /0/components/0/fields/count is a field
// of the first component of the first object. A repeated id is blamed on its second use, hence
// /1/id. The number 5000000000 is a valid JSON integer but exceeds 32 bits, so it is the field's
// own type that refuses it. In ref_wrong_kind the id exists but names a whole object where a Probe
// is wanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(
        BadCase{"syntax", "[\n {\"name\": \"A\",,}\n]", "bad JSON syntax at line 2, column"},
        BadCase{"not_a_list", R"({"name": "A"})", "at /: expected a list of objects, got an object"},
        BadCase{"unknown_object_key", R"([{"nmae": "A"}])", "at /0/nmae: unknown member \"nmae\""},
        BadCase{"unknown_type", R"([{"components": [{"type": "Nope"}]}])",
                "at /0/components/0/type: unknown component type \"Nope\""},
        BadCase{"record_as_component", R"([{"components": [{"type": "Step"}]}])",
                "at /0/components/0/type: Step is not a component type"},
        BadCase{"missing_type", R"([{"components": [{"fields": {}}]}])", "at /0/components/0: a component needs a \"type\""},
        BadCase{"unknown_field", R"([{"components": [{"type": "Probe", "fields": {"sped": 1}}]}])",
                "at /0/components/0/fields/sped: unknown field \"sped\" of Probe"},
        BadCase{"wrong_value_type", R"([{"components": [{"type": "Probe", "fields": {"count": "three"}}]}])",
                "at /0/components/0/fields/count: expected an integer, got a string"},
        BadCase{"fraction_for_int", R"([{"components": [{"type": "Probe", "fields": {"count": 1.5}}]}])",
                "fields/count: expected a whole number"},
        BadCase{"int_out_of_range", R"([{"components": [{"type": "Probe", "fields": {"count": 5000000000}}]}])",
                "fields/count: the number 5000000000 is out of range"},
        BadCase{"bad_enum_name", R"([{"components": [{"type": "Probe", "fields": {"mood": "Sad"}}]}])",
                "fields/mood: \"Sad\" is not a member name"},
        BadCase{"bad_vector", R"([{"components": [{"type": "Probe", "fields": {"offset": [1]}}]}])",
                "fields/offset: expected a vector [x, y, z]"},
        BadCase{"bad_colour", R"([{"components": [{"type": "Probe", "fields": {"tint": "#12"}}]}])",
                "fields/tint: expected a colour"},
        BadCase{"nested_record_field", R"([{"components": [{"type": "Probe", "fields": {"steps": [{}, {"hint": 1}]}}]}])",
                "fields/steps/1/hint: unknown field \"hint\" of Step"},
        BadCase{"list_element", R"([{"components": [{"type": "Probe", "fields": {"numbers": [1, true]}}]}])",
                "fields/numbers/1: expected an integer, got a bool"},
        BadCase{"dangling_ref", R"([{"components": [{"type": "Probe", "fields": {"other": "#ghost"}}]}])",
                "fields/other: dangling reference #ghost"},
        BadCase{"ref_without_hash", R"([{"id": "x", "components": [{"type": "Probe", "fields": {"other": "x"}}]}])",
                "fields/other: expected a reference \"#id\""},
        BadCase{"ref_wrong_kind", R"([{"id": "x"}, {"components": [{"type": "Probe", "fields": {"other": "#x"}}]}])",
                "fields/other: #x is not a Probe"},
        BadCase{"duplicate_id", R"([{"id": "x"}, {"id": "x"}])", "at /1/id: the id \"x\" is used twice"}),
    [](const auto& info) { return std::string(info.param.label); });

// A scene event call that cannot be made is logged with its place and left out: the scene still
// loads, and the event's other calls still run.
struct BadCall {
    const char* label;
    const char* call;     // the first call of P's onFire; a good Ping follows it
    const char* message;  // expected within the one error line, after "bad.json at "
};

// A fixture of its own, as a parameterised fixture has one parameter type and these cases carry a
// BadCall.
class EventCallErrors : public vorn::testing::HeadlessTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(EventCallErrors, AreLoggedAndSkippedWhileTheSceneLoads) {
    const BadCall& c = GetParam();
    // The case's call becomes entry 0 of onFire and the good Ping entry 1, which is why the
    // expected messages name onFire/0. The object "y" has no components and serves as an argument
    // of the wrong kind; "x" is P itself and "p" its probe.
    const std::string text = std::string(R"([{"id": "y"}, {"name": "P", "id": "x", "components": [{"type": "Probe", "id": "p",
        "fields": {"onFire": [)") + c.call + R"(, {"target": "#p", "method": "Ping"}]}}]}])";
    engine::log::Quiet quiet;
    engine::log::ClearRecent();
    engine::Scene scene("Soft", -1);
    ASSERT_TRUE(engine::LoadSceneText(scene, text, "bad.json"));
    auto errors = Errors();
    // Exactly one line: the bad call must not be reported twice, nor cast doubt on the good call
    // after it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("bad.json", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << "wanted \"" << c.message << "\", got: " << errors[0];
    auto roots = scene.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    // P is the second object in the text, after "y".
    Probe* probe = roots[1]->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    probe->onFire.Invoke();
    // A single Ping shows that the bad call was left out and the good one kept. In the
    // argument_not_taken case the bad call is a Ping too, so making it anyway would give two.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Ping"});
}

// Since one error is allowed per case, checking a call has to stop at its first fault. In
// unknown_key the target is a GameObject, which has no Ping, but only the stray "args" may be
// reported. In dangling_target nothing can be said about the method, because the target's type is
// unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventCallErrors,
    ::testing::Values(
        BadCall{"unknown_operation", R"({"target": "#x", "method": "Explode"})",
                "fields/onFire/0/method: unknown operation \"Explode\" on GameObject"},
        BadCall{"argument_not_taken", R"({"target": "#p", "method": "Ping", "arg": 1})",
                "onFire/0/method: the operation \"Ping\" of Probe takes no argument"},
        BadCall{"argument_missing", R"({"target": "#x", "method": "SetActive"})",
                "the operation \"SetActive\" of GameObject needs an argument"},
        BadCall{"argument_wrong_type", R"({"target": "#x", "method": "SetActive", "arg": "yes"})",
                "onFire/0/arg: expected true or false, got a string"},
        BadCall{"dangling_target", R"({"target": "#gone", "method": "Ping"})",
                "onFire/0/target: dangling reference #gone"},
        BadCall{"unknown_key", R"({"target": "#x", "method": "Ping", "args": 1})",
                "onFire/0/args: unknown member \"args\" of a call"},
        BadCall{"object_arg_wrong_kind", R"({"target": "#p", "method": "Mark", "arg": "#y"})",
                "onFire/0/arg: #y is not a Probe"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoadErrors, ReportsEveryProblemNotOnlyTheFirst) {
    engine::log::Quiet quiet;
    engine::log::ClearRecent();
    engine::Scene scene("Bad", -1);
    EXPECT_FALSE(engine::LoadSceneText(scene, R"([{"components": [{"type": "Nope"}, {"type": "Probe", "fields": {"x": 1}}]},
                                                  {"bogus": 1}])",
                                       "bad.json"));
    // One each for the unknown type, the unknown field "x" in the component after it, and the
    // unknown member in the second object. Loading has to carry on past a bad component and a bad
    // object to find all three.
    EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(LoadErrors, AFailedSceneLoadLeavesTheGameRunning) {
    engine::log::Quiet quiet;
    auto& scenes = engine::SceneManager::Get();
    // Ignores the requested name and always fails, as the text uses an unknown component type.
    scenes.SetLoader([](engine::Scene& s, const std::string&) {
        return engine::LoadSceneText(s, R"([{"components": [{"type": "Nope"}]}])", "Broken.json");
    });
    Make("Keeper");
    auto op = scenes.LoadSceneAsync("Broken");
    Frames(2);
    // A failed load must count as done as well, or code waiting on isDone would wait for ever.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // The object made before the load is still there, so a failed load must not have cleared away
    // the running scene.
    EXPECT_NE(engine::GameObject::Find("Keeper"), nullptr);
}

}  // namespace
}  // namespace reflect_test
