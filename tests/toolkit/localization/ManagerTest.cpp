/*
 * Runs the localization manager, its API and the label component together in a headless world. The
 * fixture writes a two-word table and a settings record with Spanish as the default into a
 * temporary asset folder. The manager is created on first use and settles its table and language
 * then, so a test changes the device language or the files before its first API call. Later
 * language changes flow from the API through the manager to the active components and to the
 * listeners on actionLocalized.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

#include <filesystem>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"
#include "toolkit/localization/API.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/TextFile.h"
#include "toolkit/localization/UILocalizationComponent.h"

using namespace VornToolKit;
using engine::log::Level;
using L = SupportedLanguages;

namespace {

// Neither word has a Chinese entry, which a test below uses to get an empty label after a language
// change.
constexpr std::string_view kTable =
    R"({"allText":[{"ID":"IDHome","enumID":36,"translations":[{"language":10,"word":"Home"},{"language":14,"word":"Accueil"},)"
    R"({"language":34,"word":"Inicio"}]},{"ID":"IDRetry","enumID":6,"translations":[{"language":10,"word":"Retry"},)"
    R"({"language":14,"word":"Réessayer"}]}]})";


// A component of the game's own that redraws composed texts.
class Composed : public engine::Behaviour, public ILocalizationComponent {
public:
    // Counting the calls lets a test tell a full language change from a refresh of labels alone.
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class ManagerTest : public vorn::testing::HeadlessTest {
protected:
    // The files and the asset root have to be in place before the test body, because the first API
    // call there loads them. Preferences and the device profile are shared by the process, so they
    // are reset as well.
    ManagerTest() {
        root = std::filesystem::temp_directory_path() /
               ("vorn-loc-manager-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder = root / "Resources";
        std::filesystem::remove_all(root);
        WriteTextFile(folder / "LocalizationFile.json", kTable);
        WriteTextFile(folder / "LocalizationData.json", R"({"defaultLanguage":"Spanish"})");
        engine::Resources::SetAssetRoot(root.string());
        engine::PlayerPrefs::Use(nullptr);
        engine::Device::Reset();
    }
    // Puts the process-wide asset root, device profile and preferences back before the folder goes
    // away.
    ~ManagerTest() override {
        engine::Resources::SetAssetRoot("assets");
        engine::Device::Reset();
        engine::PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(root);
    }
    // Applies a fresh profile in which just the language differs from the defaults. It affects the
    // starting language when called before the manager's first use.
    void Device(engine::SystemLanguage language) {
        engine::DeviceProfile profile;
        profile.language = language;
        engine::Device::Apply(profile);
    }
    // Holds references into the object's components, so it must not be used after the object is
    // destroyed.
    struct Labelled {
        engine::ui::Text& label;
        UILocalizationComponent& localized;
    };
    Labelled MakeLabel(WordIDs id, bool active = true) {
        auto& object = Make("Label", nullptr, false);
        auto& label = object.AddComponent<engine::ui::Text>();
        auto& localized = object.AddComponent<UILocalizationComponent>();
        // The id is set before activation, since activating the object is what draws the text. A
        // later change of id is shown through Refresh.
        localized.wordID = id;
        object.SetActive(active);
        return {label, localized};
    }
    engine::log::Quiet quiet;  // each device change logs an info line
    std::filesystem::path root, folder;
};

}  // namespace

TEST_F(ManagerTest, FirstUseCreatesOnePersistentManagerObject) {
    LocalizationManager& manager = LocalizationManager::Instance();
    EXPECT_EQ(&LocalizationManager::Instance(), &manager);
    EXPECT_EQ(manager.gameObject().name(), "LocalizationManager");
    EXPECT_EQ(manager.gameObject().scene(), &world().scenes().persistentScene());
    EXPECT_EQ(LocalizationManager::instance.get(), &manager);
    // Both words of the table are present, so creating the manager has already loaded it.
    EXPECT_EQ(manager.allWords().allText.size(), 2u);
}

TEST_F(ManagerTest, FirstStartTakesTheDeviceLanguageWhenSupported) {
    Device(engine::SystemLanguage::French);
    EXPECT_EQ(API::GetText(WordIDs::IDHome), "Accueil");
    EXPECT_EQ(API::GetCurrentLanguage(), L::French);
    // The language picked at first start is saved under its number, 14 for French.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageSaveFile"), 14);
}

TEST_F(ManagerTest, ChineseVariantDevicesStartInTheConfiguredDefault) {
    Device(engine::SystemLanguage::ChineseSimplified);
    // Chinese is a supported language, yet the device's Chinese variants are not mapped to it, so
    // the start falls to the Spanish of the settings record.
    EXPECT_EQ(API::GetCurrentLanguage(), L::Spanish);
    // Lookup by text ignores letter case, so idhome finds IDHome.
    EXPECT_EQ(API::GetText("idhome"), "Inicio");
}

TEST_F(ManagerTest, MissingSettingsRecordFallsBackToEnglishWithTheConfigurationError) {
    // Deleted before the manager exists. With no matching device language and no configured
    // default, English is what remains.
    std::filesystem::remove(folder / "LocalizationData.json");
    Device(engine::SystemLanguage::ChineseTraditional);
    loctest::LogCapture log;
    EXPECT_EQ(API::GetCurrentLanguage(), L::English);
    EXPECT_TRUE(log.Has(Level::Error, "Ambrel Localization is not configured properly"));
}

TEST_F(ManagerTest, InvalidTableIsReportedAndTheGameRunsWithEmptyTexts) {
    // The JSON is cut off in the middle of a record. Lookups then give empty text with a warning,
    // and frames and language changes must keep working without a table.
    WriteTextFile(folder / "LocalizationFile.json", R"({"allText":[{"ID":"IDHome",)");
    loctest::LogCapture log;
    EXPECT_EQ(API::GetText(WordIDs::IDHome), "");
    EXPECT_TRUE(log.Has(Level::Error, "LocalizationFile.json: not valid JSON"));
    EXPECT_TRUE(log.Has(Level::Warning, "IDHome not found."));
    Frames(2);
    API::SetCurrentLanguage(L::German);
    EXPECT_EQ(API::GetCurrentLanguage(), L::German);
}

TEST_F(ManagerTest, MissingTableIsReportedOnce) {
    std::filesystem::remove(folder / "LocalizationFile.json");
    loctest::LogCapture log;
    EXPECT_EQ(API::GetText(WordIDs::IDRetry), "");
    EXPECT_EQ(API::GetText(WordIDs::IDHome), "");
    // Two lookups produce one error, because the missing file is reported when loading and not at
    // each lookup.
    EXPECT_EQ(log.Count(Level::Error), 1u);
    EXPECT_TRUE(log.Has(Level::Error, "LocalizationFile.json: cannot be read"));
}

TEST_F(ManagerTest, LabelShowsItsTextWhenActivatedAndFollowsLanguageChanges) {
    auto [label, localized] = MakeLabel(WordIDs::IDHome);
    EXPECT_EQ(label.text, "Home");
    API::SetCurrentLanguage(L::French);
    EXPECT_EQ(label.text, "Accueil");
    // The new id is drawn in the language now current, French, and not in the one the label
    // started with.
    localized.wordID = WordIDs::IDRetry;
    localized.Refresh();
    EXPECT_EQ(label.text, "Réessayer");
    EXPECT_EQ(localized.TextLocalized(), "Réessayer");
}

TEST_F(ManagerTest, InactiveLabelIsSkippedAndCatchesUpWhenActivated) {
    auto [label, localized] = MakeLabel(WordIDs::IDHome, false);
    // The change passes the inactive label by, so its text stays empty until activation draws the
    // Spanish word. Disabling the component has the same effect: the label keeps Inicio through
    // the change to English and shows Home once enabled again.
    API::SetCurrentLanguage(L::Spanish);
    EXPECT_EQ(label.text, "");
    localized.gameObject().SetActive(true);
    EXPECT_EQ(label.text, "Inicio");
    localized.SetEnabled(false);
    API::SetCurrentLanguage(L::English);
    EXPECT_EQ(label.text, "Inicio");
    localized.SetEnabled(true);
    EXPECT_EQ(label.text, "Home");
}

TEST_F(ManagerTest, LabelsOnSurvivingObjectsRefreshToo) {
    auto [label, localized] = MakeLabel(WordIDs::IDHome);
    // The object is now kept across scene loads, so a refresh must also reach objects held that
    // way.
    engine::DontDestroyOnLoad(localized.gameObject());
    API::NextLanguage();  // English -> French
    EXPECT_EQ(label.text, "Accueil");
}

TEST_F(ManagerTest, TextLocalizedAndHideTextLeaveTheTextAlone) {
    auto [label, localized] = MakeLabel(WordIDs::IDHome);
    // A text that no table entry contains reveals whether one of the following calls writes to the
    // label. HideText disables the widget and keeps its text.
    label.text = "as drawn";
    EXPECT_EQ(localized.TextLocalized(), "Home");
    localized.CheckText();
    localized.HideText();
    EXPECT_FALSE(label.enabled());
    EXPECT_EQ(label.text, "as drawn");
}

TEST_F(ManagerTest, LanguageChangeRefreshesEveryLocalizedComponentButRefreshAllTextOnlyLabels) {
    auto [label, localized] = MakeLabel(WordIDs::IDHome);
    // This component is localized but is no label, so its counter separates the two kinds of
    // refresh.
    auto& composed = Make("Item").AddComponent<Composed>();
    int notified = 0;
    auto handle = LocalizationManager::Instance().actionLocalized.Add([&] { ++notified; });
    API::PreviousLanguage();  // English -> Chinese, not saved
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(composed.refreshes, 1);
    EXPECT_EQ(label.text, "");  // no Chinese entry and no fallback
    // The language does not change here, so the label going from stale to empty proves that it was
    // redrawn. The two counters staying at 1 prove that listeners and other localized components
    // were left out.
    label.text = "stale";
    API::LocalizationAllText();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(composed.refreshes, 1);
    EXPECT_EQ(label.text, "");
    // The listener refers to a local variable, so it is removed before that variable goes out of
    // scope.
    LocalizationManager::Instance().actionLocalized.Remove(handle);
    // Still 10, the English saved at first start, although the current language has moved on to
    // Chinese.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageSaveFile"), 10);
}

TEST_F(ManagerTest, LabelWithoutATextWidgetWarnsInsteadOfFailing) {
    loctest::LogCapture log;
    auto& object = Make("Bare");
    object.AddComponent<UILocalizationComponent>().wordID = WordIDs::IDHome;
    // The language change makes the component refresh, and it finds no Text on its object. The
    // warning carries the object's name so that it can be found in a scene.
    API::SetCurrentLanguage(L::French);
    EXPECT_TRUE(
        log.Has(Level::Warning, "Bare: UILocalizationComponent has no text label beside it"));
}

TEST_F(ManagerTest, ShippedResourcesServeEveryLanguage) {
    // Switches from the temporary folder to the assets in the source tree. This must come before
    // the first API call, which loads the table.
    engine::Resources::SetAssetRoot(std::string(VORN_SOURCE_DIR) + "/assets");
    loctest::LogCapture log;
    EXPECT_EQ(API::GetText(WordIDs::IDHome), "Home");
    API::SetCurrentLanguage(L::Japanese);
    EXPECT_EQ(API::GetText(WordIDs::IDHome), "ホーム");
    EXPECT_EQ(API::GetText(WordIDs::IDLv1_TextIntro), "パパの面接まであと5分。準備を手伝おう！");
    API::SetCurrentLanguage(L::English);
    EXPECT_EQ(API::GetText(WordIDs::IDLv1_TextIntro),
              "Dad's job interview starts in five minutes. Get him ready!");
    // The empty text of IDNONE is a regular result and not a failed lookup: the next check allows
    // no warning.
    EXPECT_EQ(API::GetText(WordIDs::IDNONE), "");
    EXPECT_EQ(log.Count(Level::Error) + log.Count(Level::Warning), 0u);
}
