// The home menu's level list: which level each place shows, advert places, labels that follow
// the language, and pressing locked and unlocked levels.
#include <string>

#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/ButtonLevel.h"
#include "game/popups/LevelRow.h"
#include "game/popups/PopupMenu.h"
#include "game/popups/PopupUnlockLevel.h"
#include "game/shell/GameData.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "toolkit/localization/API.h"

using game::ButtonLevel;
using game::LevelRow;
using game::UserData;
using VornToolKit::API;
using VornToolKit::SupportedLanguages;

namespace {

// Checks how a place in the list maps to a level or an advert, and how one reusable level button
// displays and reacts to it. The first two tests are pure arithmetic and need no scene. The others
// build a button by hand, give it a place with GetData, and read which of its child objects are on
// and what the label says. Lock and played marks come from UserData, and a press goes through the
// menu, which either selects the level or opens the unlock popup. Language and player state are
// global, so the fixture resets them.
TEST(LevelPlaces, EveryThirdPlaceIsAnAdvertAndTheOthersCountLevels) {
    struct Case {
        int place, level;  // level 0: advert place
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {3, 3}, {4, 4}, {5, 0}, {6, 5}, {7, 6}, {8, 0}, {46, 32}};
    // Place 46 has 15 advert places before it (2, 5, and so on to 44), so it shows level 46 + 1 -
    // 15 = 32.
    for (auto c : cases) EXPECT_EQ(ButtonLevel::LevelAtPlace(c.place), c.level) << "place " << c.place;
}

TEST(LevelPlaces, RowsCoverTheLastLevelAndNoMore) {
    // Level 1 sits above the list; row r shows places 2r + 1 and 2r + 2.
    struct Case {
        int levels, rows;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {32, 23}};
    // For 32 levels the last one is at place 46 = 2 * 22 + 2, so row 22 is the last and 23 rows
    // are needed. For 3 levels the last place is 3 = 2 * 1 + 1, so a second row exists with only
    // its first place used by a level.
    for (auto c : cases) EXPECT_EQ(LevelRow::RowsFor(c.levels), c.rows) << c.levels << " levels";
}

// Gives each test eight levels, English text and builders for a button and a menu.
class LevelListTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        game::GameData data;
        for (int i = 1; i <= 8; ++i) data.LevelDatas.push_back({"emoji:🐒", "Level" + std::to_string(i), 180});
        data.GetDefaultLevelConfig();
        game::GameData::Reset(std::move(data));
        API::SetCurrentLanguage(SupportedLanguages::English);
    }
    void TearDown() override {
        // The language is global; tests that switch to Arabic or Japanese would otherwise change
        // the texts seen by later tests.
        API::SetCurrentLanguage(SupportedLanguages::English);
        HeadlessTest::TearDown();
    }

    // Non-owning pointers into the scene, returned as a pair so tests can unpack the button and
    // its label together.
    struct Button {
        ButtonLevel* button;
        engine::ui::Text* label;
    };
    // Builds a button with every part GetData switches. The advert starts off and the other parts
    // start on, so both directions of switching can be seen.
    Button MakeButton() {
        auto& root = Make("ButtonLevel");
        auto& labelObject = Make("Label", &root.transform());
        labelObject.AddComponent<engine::ui::RectTransform>();
        auto& label = labelObject.AddComponent<engine::ui::Text>();
        auto& b = root.AddComponent<ButtonLevel>();
        b.txtLevel = &label;
        b.objMainContent = &Make("Main", &root.transform());
        b.objNativeAds = &Make("Native", &root.transform(), false);
        b.objLockLevel = &Make("Lock", &root.transform());
        b.objTitleLock = &Make("TitleLock", &root.transform());
        b.objLevelCompleted = &Make("Played", &root.transform());
        return {&b, &label};
    }
    // Returns the unlock popup's object, not the menu, because that is what the tests watch. The
    // menu needs no handle: it is reached through PopupMenu::instance, and buttons are given no
    // link to it here.
    engine::GameObject& MakeMenuWithUnlockPopup() {
        auto& menuObject = Make("Menu");
        auto& menu = menuObject.AddComponent<game::PopupMenu>();
        menu.animationType = game::PopupAnimationType::none;
        auto& unlockObject = Make("Unlock", nullptr, false);
        auto& unlock = unlockObject.AddComponent<game::PopupUnlockLevel>();
        unlock.animationType = game::PopupAnimationType::none;
        auto& title = Make("Title", &unlockObject.transform());
        title.AddComponent<engine::ui::RectTransform>();
        unlock.txtTitle = &title.AddComponent<engine::ui::Text>();
        auto& desc = Make("Description", &unlockObject.transform());
        desc.AddComponent<engine::ui::RectTransform>();
        unlock.txtDescription = &desc.AddComponent<engine::ui::Text>();
        menu.popupUnlockLevel = &unlock;
        return unlockObject;
    }
};

TEST_F(LevelListTest, AdvertPlacesShowTheAdvertAndIgnorePresses) {
    auto [b, label] = MakeButton();
    // The argument is a place, not a level; place 5 is an advert since 5 % 3 is 2.
    b->GetData(5);
    EXPECT_TRUE(b->isNativeAds);
    EXPECT_TRUE(b->objNativeAds->activeSelf());
    EXPECT_FALSE(b->objMainContent->activeSelf());
    b->OnClick();
    // Level 1 is the selection without any choice, so it shows that the press changed nothing.
    EXPECT_EQ(UserData::SelectedLevel(), 1);
    // Recycled for a level place, it shows the level again.
    b->GetData(4);
    EXPECT_FALSE(b->isNativeAds);
    EXPECT_TRUE(b->objMainContent->activeSelf());
    EXPECT_EQ(b->idLevel, 4);
}

TEST_F(LevelListTest, LockAndPlayedMarksFollowThePlayerState) {
    auto [b, label] = MakeButton();
    b->GetData(3);  // level 3
    EXPECT_TRUE(b->objLockLevel->activeSelf());
    EXPECT_TRUE(b->objTitleLock->activeSelf());
    EXPECT_FALSE(b->objLevelCompleted->activeSelf());
    // The marks are redrawn from the stored state, so both states are written first and one
    // RefreshView shows them.
    UserData::SetLevelState(game::LevelState::LevelUnlock, 3, true);
    UserData::SetLevelState(game::LevelState::LevelPlayedYet, 3, true);
    b->RefreshView();
    EXPECT_FALSE(b->objLockLevel->activeSelf());
    EXPECT_TRUE(b->objLevelCompleted->activeSelf());
    // No unlock was ever stored for level 1, yet it must show no lock.
    b->GetData(0);
    EXPECT_FALSE(b->objLockLevel->activeSelf()) << "level 1 is always unlocked";
}

TEST_F(LevelListTest, PlacesPastTheLastLevelStayEmpty) {
    auto [b, label] = MakeButton();
    // Four advert places come before place 12, so it stands for level 12 + 1 - 4 = 9. Neither
    // content may show, as there is no such level.
    b->GetData(12);  // level 9 of 8
    EXPECT_FALSE(b->objMainContent->activeSelf());
    EXPECT_FALSE(b->objNativeAds->activeSelf());
}

TEST_F(LevelListTest, LabelPutsTheNumberFirstInArabicAndFollowsLanguageChanges) {
    auto [b, label] = MakeButton();
    b->GetData(3);
    // Copied while English is current, because the same word id gives another text after the
    // switch.
    const std::string english = API::GetText(VornToolKit::WordIDs::IDLevel);
    EXPECT_EQ(label->text, english + " 3");
    API::SetCurrentLanguage(SupportedLanguages::Arabic);
    // The label changed by itself on the language switch: neither GetData nor RefreshView was
    // called in between.
    const std::string arabic = "3 " + API::GetText(VornToolKit::WordIDs::IDLevel);
    EXPECT_EQ(label->text, arabic);
    // A list refill does not stack subscriptions; a switched-off button stops following.
    b->GetData(3);
    b->gameObject().SetActive(false);
    API::SetCurrentLanguage(SupportedLanguages::Japanese);
    EXPECT_EQ(label->text, arabic) << "unchanged while off";
}

TEST_F(LevelListTest, ALockedLevelOpensTheUnlockPopupWithItsNumbers) {
    auto& unlock = MakeMenuWithUnlockPopup();
    auto [b, label] = MakeButton();
    b->GetData(9);  // place 9 shows level 7
    ASSERT_EQ(b->idLevel, 7);
    b->OnClick();
    ASSERT_TRUE(unlock.activeSelf());
    auto& popup = *unlock.GetComponent<game::PopupUnlockLevel>();
    EXPECT_EQ(popup.txtTitle->text, API::GetText(VornToolKit::WordIDs::IDLevel) + " 7");
    // The title names the pressed level, 7, while the description names the one before it, 6.
    EXPECT_EQ(popup.txtDescription->text, API::GetText(VornToolKit::WordIDs::IDUnlockDes) + " 6");
    EXPECT_EQ(UserData::SelectedLevel(), 1) << "nothing selected before the reward";
    // Without an ads facade the rewarded advert is not earned: nothing unlocks.
    popup.UnlockLevel();
    EXPECT_TRUE(unlock.activeSelf());
    EXPECT_FALSE(UserData::GetLevelState(game::LevelState::LevelUnlock, 7));
}

TEST_F(LevelListTest, AnUnlockedLevelIsSelected) {
    // The menu is needed even though no popup opens, since it records which button was pressed.
    MakeMenuWithUnlockPopup();
    auto [b, label] = MakeButton();
    // The unlock is stored before GetData and the press, so OnClick takes the selecting path
    // instead of opening the popup.
    UserData::SetLevelState(game::LevelState::LevelUnlock, 4, true);
    b->GetData(4);
    b->OnClick();
    EXPECT_EQ(UserData::SelectedLevel(), 4);
    EXPECT_EQ(game::PopupMenu::instance->currentButtonLevel.get(), b);
}

}  // namespace
