/*
 * Tests how LocalizationCore picks its start language, looks up texts and announces a language
 * change, with the redraw passes replaced by counters. At start a valid saved language wins, then
 * the device's, then the default from the settings, and the choice is saved. The saved value lives
 * in PlayerPrefs, outside the core, so it outlasts a core object and has to be reset between
 * tests. Initialise must run before texts are asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/render/Text.h"
#include "toolkit/localization/LanguageChoice.h"
#include "toolkit/localization/LocalizationCore.h"

using namespace VornToolKit;
using engine::log::Level;
using L = SupportedLanguages;

namespace {

// The same number stands for French as a device language and as a saved SupportedLanguages value.
constexpr std::int32_t kFrench = 14;

// Holds duplicates on purpose: a second English entry within the first row and a second row for
// IDHome. Neither "Later" nor "Second row" may ever be returned.
AllAppTexts SampleTable() {
    AllAppTexts table;
    table.allText.push_back(
        {.ID = "IDHome",
         .enumID = 36,
         .translations = {{L::English, "Home"}, {L::French, "Accueil"}, {L::English, "Later"}}});
    table.allText.push_back(
        {.ID = "IDHome", .enumID = 36, .translations = {{L::English, "Second row"}}});
    table.allText.push_back(
        {.ID = "IDSound", .enumID = 2, .translations = {{L::English, "Sound"}}});
    return table;
}

// Counts the redraw passes instead of walking scenes.
class Core final : public LocalizationCore {
public:
    int components = 0, labels = 0;

protected:
    void RefreshComponents() override { ++components; }
    void RefreshLabels() override { ++labels; }
};

int Saved() {
    // The fallback of -100 is no language number and differs from a stored -1, so a missing key
    // cannot pass for a saved value.
    return engine::PlayerPrefs::GetInt("LanguageSaveFile", -100);
}

class CoreTest : public ::testing::Test {
protected:
    // The tests count on this to leave no saved language behind; otherwise one test's choice would
    // decide the next one's start.
    void SetUp() override { engine::PlayerPrefs::Use(nullptr); }
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }
    // Unless a test says otherwise, the device is English (10) and the settings are the defaults.
    void Start(std::int32_t device = 10,
               std::optional<LocalizationData> settings = LocalizationData{}) {
        core.Initialise(SampleTable(), settings, device);
    }
    Core core;
};

}  // namespace

TEST(LanguageChoice, StartLanguage) {
    struct Case {
        std::int32_t saved, device;
        L expected;
    };
    // German is the default throughout, so it appears only where neither number leads to a
    // language. In the last row, saved 40 is no language and device 1 gives Arabic.
    const Case cases[] = {
        {kNoLanguageSaved, kFrench, L::French},
        {kNoLanguageSaved, 40, L::German},  // simplified Chinese device
        {kNoLanguageSaved, 41, L::German},  // traditional Chinese device
        {kNoLanguageSaved, 6, L::Chinese},
        {kNoLanguageSaved, 0, L::German},
        {22, kFrench, L::Japanese},  // a saved language beats the device
        {99, kFrench, L::French},    // garbage saved value: chosen again
        {40, 1, L::Arabic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseStartLanguage(c.saved, c.device, L::German), c.expected)
            << c.saved << " / " << c.device;
}

TEST(LanguageChoice, CycleWrapsBothWays) {
    EXPECT_EQ(LanguageAfter(L::Vietnamese), L::Arabic);
    EXPECT_EQ(LanguageBefore(L::Arabic), L::Vietnamese);
    EXPECT_EQ(LanguageAfter(L::English), L::French);
    EXPECT_EQ(LanguageBefore(L::French), L::English);
    // A value outside the list has no neighbour and comes back unchanged.
    EXPECT_EQ(LanguageAfter(static_cast<L>(40)), static_cast<L>(40));
    L language = L::Arabic;
    // As many steps as there are languages must lead back to the start, so no language is skipped
    // into a shorter cycle.
    for (std::size_t i = 0; i < kSupportedLanguages.size(); ++i) language = LanguageAfter(language);
    EXPECT_EQ(language, L::Arabic);
}

TEST_F(CoreTest, FirstStartOnAFrenchDeviceChoosesFrenchAndSavesIt) {
    Start(kFrench);
    EXPECT_EQ(core.GetCurrentLanguage(), L::French);
    EXPECT_EQ(Saved(), kFrench);
    EXPECT_EQ(core.GetText(WordIDs::IDHome), "Accueil");
    EXPECT_EQ(core.supportedLanguages,
              std::vector<L>(kSupportedLanguages.begin(), kSupportedLanguages.end()));
}

TEST_F(CoreTest, ChineseVariantDeviceStartsInTheDefaultLanguage) {
    for (std::int32_t device : {40, 41}) {
        // Without the reset, the Spanish saved in the first pass would decide the second one and
        // device 41 would not be tested.
        engine::PlayerPrefs::Use(nullptr);
        Core c;
        c.Initialise(SampleTable(), LocalizationData{.defaultLanguage = L::Spanish}, device);
        EXPECT_EQ(c.GetCurrentLanguage(), L::Spanish) << device;
        EXPECT_EQ(Saved(), 34);
    }
}

TEST_F(CoreTest, StoredMinusOneBehavesLikeAMissingKey) {
    engine::PlayerPrefs::SetInt("LanguageSaveFile", -1);
    Start(kFrench);
    EXPECT_EQ(core.GetCurrentLanguage(), L::French);
}

TEST_F(CoreTest, SavedLanguageWinsOverDevice) {
    engine::PlayerPrefs::SetInt("LanguageSaveFile", 22);
    Start(kFrench);
    EXPECT_EQ(core.GetCurrentLanguage(), L::Japanese);
}

TEST_F(CoreTest, SavedValueThatIsNoLanguageIsReportedAndChosenAgain) {
    // 77 is no language, so the device decides and its choice overwrites the bad value.
    engine::PlayerPrefs::SetInt("LanguageSaveFile", 77);
    loctest::LogCapture log;
    Start(kFrench);
    EXPECT_EQ(core.GetCurrentLanguage(), L::French);
    EXPECT_EQ(Saved(), kFrench);
    EXPECT_TRUE(log.Has(Level::Error, "LanguageSaveFile holds 77"));
}

TEST_F(CoreTest, MissingSettingsRecordIsReportedButASavedLanguageStillApplies) {
    engine::PlayerPrefs::SetInt("LanguageSaveFile", kFrench);
    loctest::LogCapture log;
    // Lost settings cost only the default language. The saved French still applies here, whatever
    // the device.
    Start(23, std::nullopt);
    EXPECT_TRUE(log.Has(Level::Error,
                        "Ambrel Localization is not configured properly. Go to "
                        "Tools->Ambrel->Localization for setup"));
    EXPECT_EQ(core.GetCurrentLanguage(), L::French);

    engine::PlayerPrefs::Use(nullptr);
    Core c;
    // With nothing saved, no settings and a device language that has no match, the last resort is
    // English.
    c.Initialise(SampleTable(), std::nullopt, 40);
    EXPECT_EQ(c.GetCurrentLanguage(), L::English);
}

TEST_F(CoreTest, FirstRowAndFirstEntryOfALanguageWin) {
    Start();
    EXPECT_EQ(core.GetText(WordIDs::IDHome), "Home");
    // IDHome has a row but no Russian entry, which counts as an untranslated text: empty and
    // silent. Only an id without a row is warned about.
    core.SetCurrentLanguage(L::Russian);
    loctest::LogCapture log;
    EXPECT_EQ(core.GetText(WordIDs::IDHome),
              "");  // row without that language: no fallback, no warning
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CoreTest, IdWithoutARowWarnsAndYieldsEmpty) {
    Start();
    loctest::LogCapture log;
    EXPECT_EQ(core.GetText(WordIDs::IDMusic), "");
    // 700 has no name in WordIDs, so the warning gives the number instead.
    EXPECT_EQ(core.GetText(static_cast<WordIDs>(700)), "");
    EXPECT_TRUE(log.Has(Level::Warning,
                        "IDMusic not found. Check your spelling or add it inside Settings Window"));
    EXPECT_TRUE(log.Has(Level::Warning, "700 not found."));
}

TEST_F(CoreTest, EmptyTableYieldsEmptyTextsWithWarnings) {
    core.Initialise(AllAppTexts{}, LocalizationData{}, 10);
    loctest::LogCapture log;
    EXPECT_EQ(core.GetText(WordIDs::IDHome), "");
    EXPECT_EQ(log.Count(Level::Warning), 1u);
}

// The name is first turned into an id, in any letter case, and then looked up like one. An unknown
// name is logged as an error, unlike the warning for a known id without a row.
TEST_F(CoreTest, TextByNameIgnoresLetterCase) {
    Start();
    EXPECT_EQ(core.GetText("idhome"), core.GetText(WordIDs::IDHome));
    EXPECT_EQ(core.GetText("IDSOUND"), "Sound");
    loctest::LogCapture log;
    EXPECT_EQ(core.GetText("IDHomee"), "");
    EXPECT_TRUE(log.Has(Level::Error, "IDHomee could not be found, check your spelling"));
}

// SetCurrentLanguage saves 39 for Vietnamese, while stepping changes only the running core. After
// the steps the core is at Turkish but 39 is still stored, so a restart returns to Vietnamese and
// not to the device's French.
TEST_F(CoreTest, NextAndPreviousWrapAndDoNotPersist) {
    Start();
    core.SetCurrentLanguage(L::Vietnamese);
    core.NextLanguage();
    EXPECT_EQ(core.GetCurrentLanguage(), L::Arabic);
    core.PreviousLanguage();
    EXPECT_EQ(core.GetCurrentLanguage(), L::Vietnamese);
    core.PreviousLanguage();
    EXPECT_EQ(core.GetCurrentLanguage(), L::Turkish);
    EXPECT_EQ(Saved(), 39);

    Core restarted;
    restarted.Initialise(SampleTable(), LocalizationData{}, kFrench);
    EXPECT_EQ(restarted.GetCurrentLanguage(), L::Vietnamese);
}

TEST_F(CoreTest, LanguageChangesNotifyThenRedrawButRefreshAllTextOnlyRedrawsLabels) {
    Start();
    std::vector<std::string> order;
    // The handler records the redraw count at the moment it runs. Initialise has already redrawn
    // once, so "notified at 1" for the first change proves that handlers run before the redraw;
    // the other order would give 2.
    auto handle = core.actionLocalized.Add(
        [&] { order.push_back("notified at " + std::to_string(core.components)); });
    core.SetCurrentLanguage(L::French);
    core.NextLanguage();
    core.PreviousLanguage();
    EXPECT_EQ(order, (std::vector<std::string>{"notified at 1", "notified at 2", "notified at 3"}));
    EXPECT_EQ(core.components, 4);  // the start language counts too
    EXPECT_EQ(core.labels, 0);
    // Redraws labels alone: no handler is called and the component count does not move.
    core.LocalizationAllText();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(core.labels, 1);
    core.actionLocalized.Remove(handle);
    core.SetCurrentLanguage(L::English);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(CoreTest, HandlerSeesTheNewLanguageAlready) {
    Start();
    std::string seen;
    // The language has to be switched before handlers run, or a handler fetching its text would
    // get "Home" and stay one language behind.
    core.actionLocalized.Add([&] { seen = core.GetText(WordIDs::IDHome); });
    core.SetCurrentLanguage(L::French);
    EXPECT_EQ(seen, "Accueil");
}

TEST_F(CoreTest, TextsAreLaidOutInTheCurrentLanguage) {
    Start();
    struct Case {
        L language;
        const char* tag;
    } cases[] = {{L::Chinese, "zh-Hans"}, {L::Japanese, "ja"}, {L::Korean, "ko"}, {L::Arabic, "ar"}};
    // Each change must also reach the engine's default text language, whose tag can differ from a
    // plain language code, as zh-Hans does for Chinese.
    for (const Case& c : cases) {
        core.SetCurrentLanguage(c.language);
        EXPECT_EQ(engine::DefaultTextLanguage(), c.tag);
    }
    core.NextLanguage();  // Arabic -> Chinese, unsaved, still applies
    EXPECT_EQ(engine::DefaultTextLanguage(), "zh-Hans");
    core.SetCurrentLanguage(L::English);
    EXPECT_EQ(engine::DefaultTextLanguage(), "en");
}

// A refused language changes nothing: the current one stays, the 10 saved at start is not
// overwritten and handlers are not called.
TEST_F(CoreTest, LanguageThatIsNoMemberIsRefused) {
    Start();
    int notified = 0;
    core.actionLocalized.Add([&] { ++notified; });
    loctest::LogCapture log;
    core.SetCurrentLanguage(static_cast<L>(40));
    EXPECT_EQ(core.GetCurrentLanguage(), L::English);
    EXPECT_EQ(Saved(), 10);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(log.Has(Level::Error, "40 is not a supported language"));
}
