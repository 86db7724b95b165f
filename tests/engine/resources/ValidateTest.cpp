/*
 * Runs ValidateAssets over fixture trees and compares its return value with the lines it reports.
 * The fixture collects these lines in a member that each run clears first, and the checks search
 * them for parts of messages. Text resources need a reader registered under their name, so each
 * run supplies one for Words.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Validate.h"
#include "tests/support/HeadlessFixture.h"

namespace resources_test {
namespace {

class Validate : public vorn::testing::HeadlessTest {
protected:
    // The reader accepts all texts. It has to be there all the same, since a text resource without
    // one is itself a problem.
    int Run(const std::string& root) {
        engine::log::Quiet quiet;
        lines_.clear();
        engine::TextResourceChecks texts;
        texts["Words"] = [](const std::string&, const std::string&) {};
        return engine::ValidateAssets(root, [&](std::string_view line) { lines_.emplace_back(line); }, texts);
    }
    bool Reported(std::string_view part) const {
        for (auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines_;
};

TEST_F(Validate, ACleanTreeHasNoProblems) {
    EXPECT_EQ(Run("tests/fixtures/validate/good"), 0) << (lines_.empty() ? "" : lines_.front());
}

TEST_F(Validate, EveryProblemOfEveryFileIsReported) {
    int problems = Run("tests/fixtures/validate/bad");
    const char* expected[] = {
        "build.json: the scene \"Missing\" has no file Missing.json",
        "Main.json at /0/components/0/type: unknown component type \"Nope\"",
        "Main.json at /1/components/0/fields/title: expected a string, got an integer",
        "Dangling.json at /0/components/0/fields/titel: unknown field \"titel\" of Spawner",
        "GameSettings.json at /level: expected an integer, got a bool",
        "Other.json at /$type: unknown record type \"NoSuchRecord\"",
        "Text.json: bad JSON syntax at line",
        "Unknown.json: \"Unknown\" is neither a registered settings record type nor a text resource with a reader",
    };
    for (const char* e : expected) EXPECT_TRUE(Reported(e)) << e << "\n" << ::testing::PrintToString(lines_);
    // The returned number must equal the lines reported, one line for each problem. The tree may
    // hold more problems than are listed here, so the list gives only a lower bound.
    EXPECT_EQ(problems, static_cast<int>(lines_.size()));
    EXPECT_GE(problems, static_cast<int>(std::size(expected)));
}

TEST_F(Validate, TextResourcesGoThroughTheirReader) {
    std::vector<std::string> seen;
    engine::TextResourceChecks texts;
    // This reader records its calls, unlike the empty one in Run, which is why the test calls
    // ValidateAssets itself.
    texts["Words"] = [&](const std::string& path, const std::string& text) {
        seen.push_back(path);
        EXPECT_NE(text.find("resource"), std::string::npos);
    };
    engine::log::Quiet quiet;
    lines_.clear();
    engine::ValidateAssets("tests/fixtures/validate/good", [&](std::string_view l) { lines_.emplace_back(l); }, texts);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("Resources/Words.json"), std::string::npos);
}

// A root that does not exist counts as one problem, so a mistyped path cannot pass for a tree with
// none.
TEST_F(Validate, AMissingFolderIsAProblem) {
    EXPECT_EQ(Run("tests/fixtures/validate/none"), 1);
    EXPECT_TRUE(Reported("no such assets folder"));
}

}  // namespace
}  // namespace resources_test
