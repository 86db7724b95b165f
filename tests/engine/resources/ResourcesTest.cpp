/*
 * Loads templates, settings records and raw texts from a fixture folder and checks their contents,
 * their caching and the errors of failed loads. Caching is tested by comparing pointers: a second
 * load, or a reference from another file, must give the same object and not an equal copy. The
 * error tests read the recent log entries, so they clear these before the loads they judge.
 */
#include <gtest/gtest.h>

#include "ResourceTypes.h"
#include "engine/core/Log.h"
#include "tests/support/HeadlessFixture.h"

namespace resources_test {
namespace {

using engine::Resources;

class ResourcesTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override { Resources::SetAssetRoot("tests/fixtures/resources"); }
    // The caches are static and outlive a test. A failure that was still remembered would keep a
    // later test from seeing its error.
    void TearDown() override {
        Resources::UnloadAll();
        HeadlessTest::TearDown();
    }
    // Searches all recent entries, not just the newest, so the caller has to clear them first or
    // an older error can match.
    static bool LoggedError(std::string_view part) {
        for (auto& e : engine::log::Recent())
            if (e.level == engine::log::Level::Error && e.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ResourcesTest, TemplatesAreCachedByName) {
    auto hint = Resources::Load("Popups/PopupHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->name(), "PopupHint");
    EXPECT_EQ(Resources::Load("Popups/PopupHint"), hint);
    auto& popup = engine::Instantiate(*hint);
    auto* spawner = popup.GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->title, "Hint");
    // A record named in a template is the cached record.
    EXPECT_EQ(spawner->settings, Resources::LoadRecord<GameSettings>("GameSettings"));
}

// The popup field is filled with the cached template itself, which is why it equals the pointer
// from a separate Load.
TEST_F(ResourcesTest, TemplatesMayNameOtherTemplates) {
    auto win = Resources::Load("Popups/PopupWin");
    ASSERT_NE(win, nullptr);
    auto& popup = engine::Instantiate(*win);
    EXPECT_EQ(popup.GetComponent<Spawner>()->popup, Resources::Load("Popups/PopupHint"));
}

TEST_F(ResourcesTest, SettingsRecordsAreFilledAndCached) {
    auto s = Resources::LoadRecord<GameSettings>("GameSettings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->level, 3);
    EXPECT_EQ(s->title, "Vorn");
    EXPECT_EQ(s->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Resources::LoadRecord<GameSettings>("GameSettings"), s);
    auto typed = Resources::LoadRecord<GameSettings>("TypedSettings");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->level, 9);
}

TEST_F(ResourcesTest, TextResourcesAreRawFromJsonOrTxt) {
    auto table = Resources::LoadText("Table");
    ASSERT_NE(table, nullptr);
    // Compared to the last newline: the JSON comes back as it is stored, neither parsed nor
    // reformatted.
    EXPECT_EQ(*table, "{\"rows\": [[\"IDNONE\", \"\"]]}\n");
    auto greeting = Resources::LoadText("Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(*greeting, "plain text\nsecond line\n");
    EXPECT_EQ(Resources::LoadText("Greeting"), greeting);
}

struct BadLoad {
    const char* label;
    std::function<bool()> load;  // true when it gave null
    // Parts of error messages, which all have to be logged by the one load.
    std::vector<const char*> messages;
};

// The bad record expects two messages, for the wrong level and for the unknown field, so reading
// must go on after the first error.
TEST_F(ResourcesTest, MissingOrWrongFilesGiveNullAndANamedError) {
    engine::log::Quiet quiet;
    const BadLoad cases[] = {
        {"missing template", [] { return !Resources::Load("Popups/Nope"); }, {"Resources/Popups/Nope.json: cannot be read"}},
        {"bad syntax", [] { return !Resources::Load("Broken"); }, {"Broken.json: bad JSON syntax at line 2"}},
        {"template in itself", [] { return !Resources::Load("Popups/Loop"); }, {"the template \"Popups/Loop\" contains itself"}},
        {"missing record", [] { return !Resources::LoadRecord<GameSettings>("Nope"); }, {"Nope.json: cannot be read"}},
        {"bad record",
         [] { return !Resources::LoadRecord<GameSettings>("BadSettings"); },
         {"BadSettings.json at /level: expected an integer",
          "BadSettings.json at /titel: unknown field \"titel\" of GameSettings"}},
        {"record of another type", [] { return !Resources::LoadRecord<GameSettings>("WrongType"); },
         {"WrongType.json at /$type: this file holds a OtherSettings, not a GameSettings"}},
        {"unregistered record type", [] { return !Resources::LoadRecord<std::string>("GameSettings"); },
         {"is not a registered record type"}},
        {"missing text", [] { return !Resources::LoadText("Nope"); }, {"Nope.json: cannot be read"}},
        {"climbing out", [] { return !Resources::LoadText("../resources/Resources/Table"); }, {"is not a resource name"}},
        {"absolute", [] { return !Resources::Load("/etc/passwd"); }, {"is not a resource name"}},
    };
    for (const BadLoad& c : cases) {
        // Several cases expect the same text, such as Nope.json: cannot be read. Without this, the
        // error of an earlier case could satisfy a later one.
        engine::log::ClearRecent();
        EXPECT_TRUE(c.load()) << c.label;
        for (const char* m : c.messages) EXPECT_TRUE(LoggedError(m)) << c.label << ": " << m;
    }
}

// The second load gives null again but logs nothing. The test of bad files asks for the same name,
// so its failure has to be forgotten between tests or the count here would be 0.
TEST_F(ResourcesTest, AFailedLoadIsReportedOnce) {
    engine::log::Quiet quiet;
    engine::log::ClearRecent();
    EXPECT_EQ(Resources::Load("Popups/Nope"), nullptr);
    EXPECT_EQ(Resources::Load("Popups/Nope"), nullptr);
    int errors = 0;
    for (auto& e : engine::log::Recent()) errors += e.level == engine::log::Level::Error;
    EXPECT_EQ(errors, 1);
}

// Names are judged by their form alone: a/../b is refused although it would end up inside the
// folder, and an empty part, as in a/ or a//b, is refused as well. A space is allowed.
TEST(AssetNames, OnlyRelativeNamesWithoutClimbing) {
    for (const char* good : {"PopupHint", "Popups/PopupHint", "a/b/c", "Level 1"}) EXPECT_TRUE(engine::IsSafeAssetName(good)) << good;
    for (const char* bad : {"", "/abs", "a/", "a//b", "..", "a/../b", "./a", "a\\b", "C:x"})
        EXPECT_FALSE(engine::IsSafeAssetName(bad)) << bad;
}

}  // namespace
}  // namespace resources_test
