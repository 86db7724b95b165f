// Settings switches, the language popup opened over the in-game settings, and language names.
#include <string>

#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteCache.h"
#include "game/popups/ButtonLanguage.h"
#include "game/popups/Language.h"
#include "game/popups/PopupLanguage.h"
#include "game/popups/PopupSettings.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"
#include "toolkit/localization/API.h"
#include "toolkit/localization/LocalizationManager.h"

using game::Language;
using VornToolKit::API;
using VornToolKit::SupportedLanguages;

namespace {

// The last row casts 999, a value none of the other rows uses, and expects "English": an unknown
// language falls back to English instead of giving an empty name. The number streamed after the
// check tells which row failed, because the names alone may not print readably.
TEST(LanguageNames, EachLanguageInItsOwnWordsAndEnglishOtherwise) {
    struct Case {
        SupportedLanguages language;
        const char* name;
    } cases[] = {{SupportedLanguages::Arabic, "عَرَبِيّ"},  {SupportedLanguages::Chinese, "中国话"},
                 {SupportedLanguages::English, "English"},   {SupportedLanguages::French, "Français"},
                 {SupportedLanguages::German, "Deutsch"},    {SupportedLanguages::Indonesian, "Bahasa Indonesia"},
                 {SupportedLanguages::Italian, "Italiano"},  {SupportedLanguages::Japanese, "日本語"},
                 {SupportedLanguages::Korean, "한국어"},     {SupportedLanguages::Portuguese, "Português"},
                 {SupportedLanguages::Russian, "русский"},   {SupportedLanguages::Spanish, "Español"},
                 {SupportedLanguages::Turkish, "Türkiye"},   {SupportedLanguages::Vietnamese, "Việt Nam"},
                 {static_cast<SupportedLanguages>(999), "English"}};
    for (auto c : cases) EXPECT_EQ(Language::ConvertLanguage(c.language), c.name) << static_cast<int>(c.language);
}

// Builds a level root and two popups linked as in play: the settings know the language popup, and
// the language popup knows its buttons. Tests activate a popup themselves, once its fields are
// filled in.
class SettingsTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        // Time scale and current language are shared by the whole process, so a test starts from 1
        // and English whatever ran before it.
        engine::Time::SetTimeScale(1);
        API::SetCurrentLanguage(SupportedLanguages::English);
        auto& level = Make("Level");
        root = &level.AddComponent<game::LevelLoader>();

        // Made inactive so that the fields below are in place before a test activates the popup
        // for the first time.
        auto& settingsObject = Make("Settings", nullptr, false);
        settings = &settingsObject.AddComponent<game::PopupSettings>();
        // Without an animation a popup opens and closes within the call. The tests rely on this,
        // as they check the result on the next line without running a frame.
        settings->animationType = game::PopupAnimationType::none;
        settings->isSettingIngame = true;
        settings->txtLanguage = &Ui<engine::ui::Text>(settingsObject, "Language");
        settings->btnSound = &Ui<engine::ui::Button>(settingsObject, "Sound");
        // The picture must sit on the button's own object, where the sound test looks it up with
        // GetComponent.
        settings->btnSound->gameObject().AddComponent<engine::ui::Image>();
        settings->sprOn = engine::SpriteCache::Load("shape:circle:#00FF00:8");
        settings->sprOff = engine::SpriteCache::Load("shape:circle:#FF0000:8");

        auto& languageObject = Make("LanguagePopup", nullptr, false);
        language = &languageObject.AddComponent<game::PopupLanguage>();
        language->animationType = game::PopupAnimationType::none;
        settings->popupLanguage = language;
        // Two languages are enough: English is current from the start and French is the one to
        // switch to.
        for (auto l : {SupportedLanguages::English, SupportedLanguages::French}) {
            auto& b = Make(engine::EnumToString(l), &languageObject.transform());
            b.AddComponent<engine::ui::RectTransform>();
            b.AddComponent<engine::ui::Button>();
            auto& button = b.AddComponent<game::ButtonLanguage>();
            // ButtonFor finds a button by this field, so it has to be set before a test asks for
            // one.
            button.language = l;
            button.popupLanguage = language;
            button.objSelected = &Make("Selected", &b.transform());
            language->ListImageSelected.push_back(&button);
        }
    }
    void TearDown() override {
        // A test that stops while the settings are open would otherwise leave the time scale at 0
        // for the next one.
        engine::Time::SetTimeScale(1);
        API::SetCurrentLanguage(SupportedLanguages::English);
        HeadlessTest::TearDown();
    }
    // Adds the RectTransform before the component itself. The returned reference belongs to the
    // new child object, so callers must not delete it.
    template <class T>
    T& Ui(engine::GameObject& parent, const std::string& name) {
        auto& o = Make(name, &parent.transform());
        o.AddComponent<engine::ui::RectTransform>();
        return o.AddComponent<T>();
    }
    // Throws when no button has the language, so a wrong argument ends the test there rather than
    // through a null pointer.
    game::ButtonLanguage& ButtonFor(SupportedLanguages l) {
        for (auto& b : language->ListImageSelected)
            if (b->language == l) return *b;
        throw std::logic_error("no button");
    }
    game::LevelLoader* root = nullptr;
    game::PopupSettings* settings = nullptr;
    game::PopupLanguage* language = nullptr;
};

TEST_F(SettingsTest, SoundSwitchFlipsTheStoredChoiceAndItsPicture) {
    settings->gameObject().SetActive(true);
    auto* image = settings->btnSound->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite, settings->sprOn);
    settings->SettingSound();
    EXPECT_FALSE(game::UserData::soundOn());
    EXPECT_EQ(image->sprite, settings->sprOff);
    EXPECT_EQ(settings->txtLanguage->text, "English");
}

TEST_F(SettingsTest, LanguagePopupOverInGameSettingsKeepsTheLevelPausedUntilSettingsClose) {
    // Set by hand so that the false expected after opening proves the settings took input away.
    root->allowControll = true;
    settings->gameObject().SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(root->allowControll);
    // Opening the language popup hides the settings, and that hiding must not resume the level as
    // a real close does.
    settings->ShowPopupLanguage();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_TRUE(language->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "still paused under the language popup";
    EXPECT_FALSE(root->allowControll);

    // The choice takes effect at once, with the popup still open, and the mark moves from English
    // to French.
    ButtonFor(SupportedLanguages::French).OnClickLanguege();
    EXPECT_EQ(API::GetCurrentLanguage(), SupportedLanguages::French);
    EXPECT_TRUE(ButtonFor(SupportedLanguages::French).objSelected->activeSelf());
    EXPECT_FALSE(ButtonFor(SupportedLanguages::English).objSelected->activeSelf());

    language->CLosePopup();
    EXPECT_FALSE(language->gameObject().activeSelf());
    EXPECT_TRUE(settings->gameObject().activeSelf()) << "back to the settings";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(settings->txtLanguage->text, "Français");
    EXPECT_FALSE(root->allowControll);
    settings->OnHide();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(root->allowControll) << "input returns when the settings finally close";
}

TEST_F(SettingsTest, PressingTheSelectedLanguageChangesNothing) {
    language->gameObject().SetActive(true);
    int changes = 0;
    auto& localized = VornToolKit::LocalizationManager::Instance().actionLocalized;
    const auto counting = localized.Add([&] { ++changes; });
    // English is already current, so this press must not announce a change. The French press that
    // follows shows that the counter does work.
    ButtonFor(SupportedLanguages::English).OnClickLanguege();
    EXPECT_EQ(changes, 0);
    ButtonFor(SupportedLanguages::French).OnClickLanguege();
    EXPECT_EQ(changes, 1);
    localized.Remove(counting);  // the counter lives on this frame only
}

}  // namespace
