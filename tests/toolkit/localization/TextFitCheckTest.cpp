// The overflow check over a small asset folder: a scene of localized labels and a text table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "TestSupport.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/TextFitCheck.h"

using namespace VornToolKit;

namespace {

namespace fs = std::filesystem;

// Canvas of the phone's reference width; each label: name, size, font size, best fit, word id.
constexpr const char* kScene = R"([
  { "name": "Canvas",
    "components": [
      { "type": "Canvas" },
      { "type": "CanvasScaler", "fields": { "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0 } }
    ],
    "children": [
      { "name": "Wide", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [900, 120] } },
          { "type": "Text", "fields": { "fontSize": 40 } },
          { "type": "UILocalizationComponent", "fields": { "wordID": "IDLevel" } } ] },
      { "name": "Panel", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400] } } ],
        "children": [
          { "name": "Narrow", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [220, 60] } },
              { "type": "Text", "fields": { "fontSize": 40 } },
              { "type": "UILocalizationComponent", "fields": { "wordID": "IDSetting" } } ] },
          { "name": "Shrinks", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [220, 60] } },
              { "type": "Text", "fields": { "fontSize": 40, "resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 40 } },
              { "type": "UILocalizationComponent", "fields": { "wordID": "IDSetting" } } ] },
          { "name": "Spills", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [220, 60] } },
              { "type": "Text", "fields": { "fontSize": 40, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow" } },
              { "type": "UILocalizationComponent", "fields": { "wordID": "IDSetting" } } ] }
        ] }
    ] }
])";

// Builds the asset folder that the check scans. Three labels share one word and one box of 220 by
// 60 at font size 40, so what sets them apart is how each handles a text that is too long: Narrow
// has a fixed size, Shrinks may go down to size 8, and Spills is allowed to run over its box.
class TextFitCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("vorn-textfit-" + std::to_string(getpid()));
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "Resources");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it. The file name without its extension is what a finding
        // reports as its scene.
        std::ofstream(root_ / "scenes" / "Screen.json") << kScene;
        AllAppTexts table;
        auto row = [](std::string id, std::int32_t number, std::vector<Translation> words) {
            TranslatedWord w;
            w.ID = std::move(id);
            w.enumID = number;
            w.translations = std::move(words);
            return w;
        };
        // Both translations are short for the 900 wide label, which therefore must not be
        // reported.
        table.allText.push_back(row("IDLevel", 9, {{SupportedLanguages::English, "Level"}, {SupportedLanguages::Arabic, "المستوى"}}));
        // German is the long one, 44 characters, and is meant to overflow the 220 wide box at size
        // 40. The English and Chinese words are short enough to fit there, so a finding has to
        // name German.
        table.allText.push_back(row("IDSetting", 1,
                                    {{SupportedLanguages::English, "Settings"},
                                     {SupportedLanguages::German, "Einstellungsmöglichkeiten der Spielsteuerung"},
                                     {SupportedLanguages::Chinese, "设置"}}));
        Normalise(table);
        std::ofstream(root_ / "Resources" / "LocalizationFile.json") << ToJson(table);
        engine::Resources::SetAssetRoot(root_.string());
    }
    void TearDown() override {
        // The root is set back first, so it does not point at a deleted folder.
        engine::Resources::SetAssetRoot("assets");
        fs::remove_all(root_);
    }

    fs::path root_;
    engine::World world_;
};

TEST_F(TextFitCheckTest, ReportsTheLabelsThatOverflowEvenAtTheirSmallestSize) {
    loctest::LogCapture log;
    std::vector<TextOverflow> found = FindTextOverflows(root_.string());
    // One finding is expected from three labels with the same word: Shrinks fits at a smaller size
    // and Spills is permitted to overflow. The message is built when the count is wrong, and the
    // count may then be zero, so it tests for an empty list before it reads the first entry.
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : Describe(found[0]));
    EXPECT_EQ(found[0].scene, "Screen");
    // The path joins the object names from the scene's root down to the label, which tells apart
    // labels of the same name under different parents.
    EXPECT_EQ(found[0].objectPath, "Canvas/Panel/Narrow");
    EXPECT_EQ(found[0].wordID, "IDSetting");
    EXPECT_EQ(found[0].language, "German");
    EXPECT_EQ(Describe(found[0]), "Screen: Canvas/Panel/Narrow: IDSetting in German does not fit, even at the smallest size");
}

TEST_F(TextFitCheckTest, AMissingTextTableReportsNothingAndSaysWhy) {
    // The scene stays in place, so the table is the one thing lacking.
    fs::remove(root_ / "Resources" / "LocalizationFile.json");
    engine::Resources::SetAssetRoot(root_.string());
    loctest::LogCapture log;
    EXPECT_TRUE(FindTextOverflows(root_.string()).empty());
    // An empty result also means that each label fits, so the error line is what tells a check
    // that could not run from one that passed.
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "LocalizationFile"));
}

}  // namespace
