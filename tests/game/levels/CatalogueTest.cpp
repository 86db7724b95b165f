// Every level of the shipped catalogue: its scene is in the build list and loads without a
// problem (art, voices and wiring included), and every text id it uses reads in all languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/text/Enum.h"
#include "game/shell/GameData.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/WordIDs.h"

namespace {

using VornToolKit::WordIDs;

// A file that cannot be opened gives an empty string rather than an error, so WordIdsIn would find
// no ids in it.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text ids a scene file names: every quoted string that is a member name of WordIDs.
std::set<std::string> WordIdsIn(const std::string& json) {
    std::set<std::string> found;
    // Each hit is an opening quote followed by ID, and the next search starts one character
    // further on. The substring leaves out both quotes, so a quoted IDNONE yields the bare name.
    for (std::size_t at = json.find("\"ID"); at != std::string::npos; at = json.find("\"ID", at + 1)) {
        const std::size_t end = json.find('"', at + 1);
        if (end == std::string::npos) break;
        std::string name = json.substr(at + 1, end - at - 1);
        // Other strings may begin with ID too, so only names that parse as a WordIDs member are
        // kept, and the set drops repeats.
        if (engine::EnumTryParse<WordIDs>(name)) found.insert(std::move(name));
    }
    return found;
}

class Catalogue : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Resources::SetAssetRoot("assets");
        ASSERT_TRUE(engine::LoadBuildList("assets/scenes/build.json"));
        auto table = VornToolKit::ParseAppTexts(ReadAll("assets/Resources/LocalizationFile.json"), "LocalizationFile");
        ASSERT_TRUE(table);
        // The map stores addresses of rows, not copies, so the table is kept in the fixture for as
        // long as the map is used. If two rows shared an ID, the later one would win.
        for (const auto& row : table->allText) texts[row.ID] = &row;
        keep = std::move(*table);
    }
    VornToolKit::AllAppTexts keep;
    std::map<std::string, const VornToolKit::TranslatedWord*> texts;
};

TEST_F(Catalogue, EveryLevelLoadsAndReadsInEveryLanguage) {
    const auto& build = engine::SceneManager::Get().buildList();
    const game::GameData& data = game::GameData::Instance();
    ASSERT_FALSE(data.LevelDatas.empty());
    for (const game::LevelData& level : data.LevelDatas) {
        SCOPED_TRACE(level.levelName);
        EXPECT_NE(std::find(build.begin(), build.end(), level.levelName), build.end()) << "not in the build list";
        const std::string path = "assets/scenes/" + level.levelName + ".json";
        {
            // The capture and the scratch scene live in this inner block, so each level starts
            // with an empty log and its scene is gone before the next one loads.
            vorn::testing::LogCapture log;
            engine::Scene scratch(level.levelName, -1);
            EXPECT_TRUE(engine::LoadSceneFile(scratch, path));
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(log.errors.empty()) << log.errors.size() << " errors, first: " << log.errors.front();
        }
        for (const std::string& id : WordIdsIn(ReadAll(path))) {
            auto row = texts.find(id);
            // A missing row ends the whole test, since the row is dereferenced next; a wrong word
            // is only recorded and the loop goes on.
            ASSERT_NE(row, texts.end()) << id << " has no row";
            // IDNONE is the one id whose word must be empty; for the others an empty word is the
            // failure.
            for (const auto& t : row->second->translations)
                EXPECT_EQ(t.word.empty(), id == "IDNONE")
                    << id << " in " << engine::EnumToString(t.language) << ": \"" << t.word << "\"";
        }
    }
}

}  // namespace
