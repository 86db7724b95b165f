/*
 * Writes small build files to a temporary folder, loads them and compares the scene list that
 * SceneManager then holds. That list is shared state, so the test of refused files puts a known
 * list there first and looks for it after each load.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/SceneFiles.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace resources_test {
namespace {

class BuildList : public vorn::testing::HeadlessTest {};

TEST_F(BuildList, ReadsTheNamesInOrder) {
    vorn::testing::TempFolder dir;
    ASSERT_TRUE(engine::LoadBuildList(dir.Write("build.json", R"({"scenes": ["Boot", "Game", "Level1"]})")));
    EXPECT_EQ(engine::SceneManager::Get().buildList(), (std::vector<std::string>{"Boot", "Game", "Level1"}));
}

// Every error names the file and where: a position for bad syntax, a JSON pointer otherwise.
TEST_F(BuildList, BadFilesAreRefusedWithTheirPlaceAndKeepTheList) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"scenes": ["Boot", "Ga)", "build.json: bad JSON syntax at line 1"},
        {"{\n  \"scenes\": [\"Boot\",\n", "build.json: bad JSON syntax at line 3"},
        {R"(["Boot"])", "build.json at /: expected {\"scenes\": [names...]}"},
        {R"({"levels": []})", "build.json at /: missing \"scenes\""},
        {R"({"scenes": "Boot"})", "build.json at /scenes: expected a list of scene names"},
        {R"({"scenes": ["Boot", 7]})", "build.json at /scenes/1: expected a scene name"},
    };
    vorn::testing::TempFolder dir;
    engine::SceneManager::Get().SetBuildList({"Kept"});
    for (const Case& c : cases) {
        // A new capture for each case, so that OnlyError sees the message of this file alone.
        vorn::testing::LogCapture log;
        EXPECT_FALSE(engine::LoadBuildList(dir.Write("build.json", c.text))) << c.text;
        EXPECT_NE(log.OnlyError().find(c.error), std::string::npos) << c.text << "\n" << log.OnlyError();
        EXPECT_EQ(engine::SceneManager::Get().buildList(), std::vector<std::string>{"Kept"});
    }
}

}  // namespace
}  // namespace resources_test
