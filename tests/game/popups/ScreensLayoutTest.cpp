// The game scene's screens as a player sees them on the phone: the home menu, the in-game bar
// and the win and fail popups in English, Arabic and Japanese, drawn off-screen to PNGs (under
// the build folder) with every shown text inside its box.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/AnimationPopup.h"
#include "game/popups/PopupCheckInternet.h"
#include "game/popups/PopupFailed.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/PopupMenu.h"
#include "game/popups/PopupWin.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/GameDataAsset.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "toolkit/localization/API.h"

using VornToolKit::SupportedLanguages;
using VornToolKit::WordIDs;

namespace {

// Loads the real game scene at a phone or tablet size, opens its screens one after another and
// measures the texts they show. Shoot draws a frame, passes the screen to ExpectTextsInside, which
// also checks single words, and saves a picture; ForEachPopup opens and closes the popups around a
// given check. The order matters, because the size a text was drawn at is known only after
// drawing. Screen size, assets and game data must be in place before the scene loads. Language and
// time scale are global and are set again as the tests go.
class ScreensLayoutTest : public vorn::testing::HeadlessTest {
protected:
    // The phone profile (assets/devices/phone.json) unless a derived fixture says otherwise.
    int width_ = 1080, height_ = 2400;
    // Put in front of each picture's name, so another device's pictures do not overwrite the
    // phone's.
    std::string device_ = "";

    // GoogleTest constructs the fixture before calling this, so sizes chosen in a derived
    // constructor are already in effect here.
    void SetUp() override {
        engine::Screen::Set(width_, height_, 480);
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetAssetRoot("assets");
        engine::SpriteCache::SetRoot("assets/sprites");
        game::GameData::Reset(game::LoadGameDataAsset());
        // The render target gets the same size as the Screen set above, so layout and picture
        // agree.
        system_ = std::make_unique<engine::RenderSystem>(std::make_unique<engine::OffscreenRenderDevice>(width_, height_));
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which therefore has to cope with a half-built scene.
        ASSERT_TRUE(engine::InstallSceneFiles("assets"));
        engine::SceneManager::Get().LoadScene("Game");
        Frames(2);
        ASSERT_NE(game::PopupMenu::instance.get(), nullptr);
    }
    void TearDown() override {
        // The render system goes before the base class clears up, and the screen size is put back
        // last for tests that do not set their own.
        system_.reset();
        HeadlessTest::TearDown();
        engine::Screen::Set(1080, 1920, 420);
    }

    static std::string ShotPath(const std::string& name) {
        const auto folder = std::filesystem::path("build") / "screens";
        // Does nothing when the folder already exists. The path is relative, so the pictures land
        // below the working directory.
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }

    // Every shown, non-empty text of the screen fits its rectangle at the size it was drawn.
    void ExpectTextsInside(engine::GameObject& screen) {
        for (auto* text : screen.GetComponentsInChildren<engine::ui::Text>()) {
            // Hidden and empty texts are skipped, as a player cannot see them overflow.
            if (!text->isActiveAndEnabled() || text->text.empty()) continue;
            auto* rect = text->rectTransform();
            // With best fit the drawn size can differ from the configured one. A value of 0 or
            // less means no drawn size is known, and the configured size is measured instead.
            const int drawn = text->drawnFontSize() > 0 ? text->drawnFontSize() : text->fontSize;
            const int configured = text->fontSize;
            const bool bestFit = text->resizeTextForBestFit;
            // The text is pinned to the drawn size with best fit off, so that PreferredSize
            // measures what is on screen. Both settings are restored right after, otherwise the
            // next draw would use the altered text.
            text->fontSize = drawn;
            text->resizeTextForBestFit = false;
            const auto need = text->PreferredSize();
            text->fontSize = configured;
            text->resizeTextForBestFit = bestFit;
            const auto box = rect->size();
            // One unit of slack absorbs rounding; anything beyond it counts as overflow.
            EXPECT_LE(need.x, box.x + 1) << text->gameObject().Path() << " \"" << text->text << "\" is too wide";
            EXPECT_LE(need.y, box.y + 1) << text->gameObject().Path() << " \"" << text->text << "\" is too tall";
            ExpectWordsWhole(*text, drawn, box.x);
        }
    }

    // Chinese and Japanese text has no spaces and wraps between characters.
    static bool BreaksAnywhere(const std::string& word) {
        // Steps through the bytes looking for three-byte UTF-8 characters. Continuation bytes lie
        // between 0x80 and 0xBF and fail the 0xE0 test, so stepping byte by byte cannot mistake
        // the middle of a character for a start. The limit keeps i + 2 inside the string.
        for (std::size_t i = 0; i + 2 < word.size(); ++i) {
            const auto b0 = static_cast<unsigned char>(word[i]);
            if ((b0 & 0xF0) != 0xE0) continue;
            // Joins 4, 6 and 6 bits: the bytes E6 97 A5 give 0x6000 + 0x5C0 + 0x25 = 0x65E5, which
            // lies in the first range below.
            const unsigned cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(word[i + 1]) & 0x3Fu) << 6) |
                                (static_cast<unsigned char>(word[i + 2]) & 0x3Fu);
            // One such character exempts the whole word. Hangul starts at 0xAC00, outside both
            // ranges, so Korean words still have to fit whole.
            if ((cp >= 0x2E80 && cp < 0xA000) || (cp >= 0xFF00 && cp < 0xFFF0)) return true;
        }
        return false;
    }

    // No word is wider than the box at the drawn size, so wrapping never cuts one in two
    // (scripts without spaces break between characters anyway).
    static void ExpectWordsWhole(engine::ui::Text& text, int size, float width) {
        // A copy, because text.text is overwritten with one word after another in the loop below.
        const std::string original = text.text;
        const int configured = text.fontSize;
        const bool bestFit = text.resizeTextForBestFit;
        const auto wrap = text.horizontalOverflow;
        text.fontSize = size;
        text.resizeTextForBestFit = false;
        // Overflow mode makes PreferredSize give the word's full width on one line; with wrapping
        // on, a cut word could still measure as fitting.
        text.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
        std::size_t start = 0;
        while (start < original.size()) {
            // Splits on spaces and line breaks. In "a  b" the second space gives end == start and
            // is skipped, and the last word ends at the string's length, after which start passes
            // the end and the loop stops.
            std::size_t end = original.find_first_of(" \n", start);
            if (end == std::string::npos) end = original.size();
            if (end > start && !BreaksAnywhere(original.substr(start, end - start))) {
                text.text = original.substr(start, end - start);
                EXPECT_LE(text.PreferredSize().x, width + 1)
                    << text.gameObject().Path() << ": the word \"" << text.text << "\" of \"" << original << "\" is cut";
            }
            start = end + 1;
        }
        // Puts the text and its three settings back, so that later frames and checks see the
        // screen as it was.
        text.text = original;
        text.fontSize = configured;
        text.resizeTextForBestFit = bestFit;
        text.horizontalOverflow = wrap;
    }

    void Shoot(engine::GameObject& screen, const std::string& name) {
        // Drawing comes first because it settles the font sizes that ExpectTextsInside reads.
        system_->DrawFrame();
        ExpectTextsInside(screen);
        EXPECT_TRUE(system_->SaveScreenshot(ShotPath(device_ + name)));
    }

    // Opens every animated popup of the game scene in turn (the menu is the screen below).
    void ForEachPopup(const std::function<void(game::AnimationPopup&)>& check) {
        auto& canvas = game::GameController::Instance()->canvasMain->gameObject();
        // Collected through the canvas with inactive children included, since popups are normally
        // switched off. The list is complete before any is opened, so opening one cannot disturb
        // the search.
        std::vector<engine::Ref<game::AnimationPopup>> popups;
        for (auto* p : canvas.GetComponentsInChildren<game::AnimationPopup>(true))
            if (p != game::PopupMenu::instance.get()) popups.push_back(p);
        // Guards against passing with nothing checked. A failed ASSERT leaves only this function;
        // the caller carries on.
        ASSERT_GE(popups.size(), 9u);
        for (auto& ref : popups) {
            auto& popup = *ref;
            SCOPED_TRACE(popup.gameObject().name());
            popup.gameObject().SetActive(true);
            // The connection popup does not show its message merely by being active, so the
            // message is switched on directly. It is closed through ReFresh, which leaves its
            // object active.
            auto* internet = dynamic_cast<game::PopupCheckInternet*>(&popup);
            if (internet) internet->contentPopup->SetActive(true);
            // Gives the opening animation time to finish, so texts are measured at rest.
            Seconds(0.6);
            check(popup);
            if (internet)
                internet->ReFresh();
            else
                popup.gameObject().SetActive(false);
            // A popup may have paused the game; without the reset the next one would open on a
            // stopped clock.
            engine::Time::SetTimeScale(1);
        }
    }

    std::unique_ptr<engine::RenderSystem> system_;
};

struct LanguageCase {
    SupportedLanguages language;
    const char* tag;
};
// One language for each case that lays out differently: separate words, right-to-left text and
// text without spaces. The tag ends up in the picture's name.
const LanguageCase kLanguages[] = {
    {SupportedLanguages::English, "en"}, {SupportedLanguages::Arabic, "ar"}, {SupportedLanguages::Japanese, "ja"}};

TEST_F(ScreensLayoutTest, HomeInGameWinAndFailFitInEveryCheckedLanguage) {
    vorn::testing::LogCapture quiet;
    for (const auto& c : kLanguages) {
        SCOPED_TRACE(c.tag);
        // Set before any screen is opened, so each one comes up in the language being checked.
        VornToolKit::API::SetCurrentLanguage(c.language);

        auto& menu = game::PopupMenu::instance->gameObject();
        menu.SetActive(true);
        Seconds(1.5);  // the list's entrance
        Shoot(menu, std::string("home-") + c.tag);

        // The menu is switched off before the bar comes on, and each later screen is closed in
        // turn, so a picture holds one screen.
        menu.SetActive(false);
        auto& bar = *game::GameController::Instance()->popupIngame;
        bar.gameObject().SetActive(true);
        bar.GetTextIntro(WordIDs::IDSkipLevelContent);  // a long text translated in every language
        // One of three steps gives the progress label and its fill something to show.
        bar.UpdateLevelProgressView(1, 3);
        Seconds(1);
        Shoot(bar.gameObject(), std::string("ingame-") + c.tag);
        bar.gameObject().SetActive(false);

        auto& win = *game::GameController::Instance()->popupWin;
        win.gameObject().SetActive(true);
        Seconds(1);
        // A long translated text stands in for the level's own. It is written after the popup has
        // opened, so its setup cannot replace it, and Shoot then draws it before measuring.
        win.txtLevelOuttroWin->text = VornToolKit::API::GetText(WordIDs::IDInternetContent);
        Shoot(win.gameObject(), std::string("win-") + c.tag);
        win.gameObject().SetActive(false);

        auto& failed = *game::GameController::Instance()->popupFailed;
        failed.gameObject().SetActive(true);
        Seconds(1);
        // No level was lost here, so a real failure reason is put in by hand, again only after the
        // popup has opened.
        failed.txtLevelFailedReason->text = VornToolKit::API::GetText(WordIDs::IDTimeUp);
        Shoot(failed.gameObject(), std::string("fail-") + c.tag);
        failed.gameObject().SetActive(false);
    }
}

TEST_F(ScreensLayoutTest, EveryPopupFitsInAllFourteenLanguages) {
    vorn::testing::LogCapture quiet;
    for (auto language : VornToolKit::kSupportedLanguages) {
        SCOPED_TRACE(engine::EnumToString(language));
        VornToolKit::API::SetCurrentLanguage(language);
        ForEachPopup([&](game::AnimationPopup& popup) {
            // Pictures are saved for English alone; the other languages are only measured, which
            // still checks every popup without writing a file for each.
            if (language == SupportedLanguages::English)
                Shoot(popup.gameObject(), "popup-" + popup.gameObject().name());
            else
                ExpectTextsInside(popup.gameObject());
        });
    }
}

// Repeats the same setup at a squarer shape: 2732 / 2048 is about 1.33, against 2400 / 1080, about
// 2.22, on the phone.
class TabletScreensLayoutTest : public ScreensLayoutTest {
protected:
    // The sizes are assigned in the constructor because SetUp reads them before the test body
    // starts.
    TabletScreensLayoutTest() {
        width_ = 2048;  // assets/devices/tablet.json
        height_ = 2732;
        device_ = "tablet-";
    }
};

TEST_F(TabletScreensLayoutTest, HomeAndEveryPopupFitTheShorterCanvas) {
    vorn::testing::LogCapture quiet;
    VornToolKit::API::SetCurrentLanguage(SupportedLanguages::English);
    auto& menu = game::PopupMenu::instance->gameObject();
    // The menu is taken as the scene load left it; the wait lets the list's entrance finish before
    // the picture.
    Seconds(1.5);
    Shoot(menu, "home");
    // Every popup gets a picture here, all named with the tablet prefix that Shoot adds.
    ForEachPopup([&](game::AnimationPopup& popup) { Shoot(popup.gameObject(), "popup-" + popup.gameObject().name()); });
}

}  // namespace
