// The session controller, the level-loading screen and the sound controller over small levels
// built in code.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/PopupMenu.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/MainController.h"
#include "game/shell/PopupLoadingLevel.h"
#include "game/shell/SoundController.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"

using game::GameController;
using game::GameData;
using game::LevelLoader;
using game::MainController;
using game::PopupLoadingLevel;
using game::SoundController;
using game::UserData;

namespace {

// Gives the tests a three-level catalogue whose scenes are built by callbacks in code, not read
// from disk. Each callback counts its runs in `built`, so a test can tell a real reload from a
// scene that merely stayed. MakeShell is kept apart from SetUp because TabletCheck needs the main
// controller without a shell around it.
class ShellFlowTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetAssetRoot("assets");
        GameData data;
        for (const char* name : {"FixA", "FixB", "FixC"}) data.LevelDatas.push_back({"emoji:⭐", name, 60});
        // Runs before the move below, because Reset takes the contents of `data` and leaves
        // nothing dependable behind.
        data.GetDefaultLevelConfig();
        GameData::Reset(std::move(data));
        // The builders copy the pointer `name`, which stays valid because it points to a string
        // literal. They also hold `this`, so they must not run once the fixture is gone.
        for (const char* name : {"FixA", "FixB", "FixC"})
            world().scenes().RegisterScene(name, [this, name](engine::Scene& scene) {
                auto& root = engine::GameObject::Create(name, nullptr, &scene);
                root.AddComponent<LevelLoader>();
                // Counted in the builder itself, so a background load shows up here before the
                // scene becomes active.
                ++built[name];
                return true;
            });
    }

    // The game scene's persistent part: main controller (not started), session controller and
    // the loading screen with its bar and label.
    void MakeShell() {
        // Main is made inactive so the controller is not started, which is why its instance is set
        // by hand on the next line.
        auto& mainObject = Make("Main", nullptr, false);
        MainController::instance = &mainObject.AddComponent<MainController>();
        // Keeps the controller across the switch to a level scene; the tests read
        // MainController::instance after that switch.
        engine::DontDestroyOnLoad(mainObject);
        auto& shellObject = Make("Shell");
        shell = &shellObject.AddComponent<GameController>();
        // The frame is hidden at first and sits beside the loading object, not above it. Hiding
        // the frame therefore leaves the object that drives the loading active.
        auto& frame = Make("Frame", &shellObject.transform(), false);
        loading = &Make("Loading", &shellObject.transform()).AddComponent<PopupLoadingLevel>();
        loading->frame = &frame;
        bar = &Make("Bar", &frame.transform()).AddComponent<engine::ui::Image>();
        label = &Make("Percent", &frame.transform()).AddComponent<engine::ui::Text>();
        loading->loadingSlider = bar;
        loading->txtLoading = label;
        // The fields above have to be wired before this frame, the first one that runs with the
        // shell in place.
        Frames(1);
    }
    std::string ActiveScene() { return world().scenes().GetActiveScene().name(); }

    // Builder runs per scene name. Reading a name that was never built gives 0, since operator[]
    // inserts a zero.
    std::map<std::string, int> built;
    GameController* shell = nullptr;
    PopupLoadingLevel* loading = nullptr;
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* label = nullptr;
};

// The selected number is a position counted from 1, so 2 leads to FixB. The test steps around the
// two-second fill and checks the order at its end: bar full, callback, scene switch, frame hidden.
TEST_F(ShellFlowTest, LoadingScreenFillsThenActivatesTheSelectedLevelRightAfterItsCallback) {
    MakeShell();
    UserData::SelectedLevel(2);
    std::vector<std::string> percents;
    // Set inside the callback, because after the switch there would be no way to tell which of the
    // two came first.
    bool doneSawOldScene = false;
    int done = 0;
    ASSERT_TRUE(loading->LoadToLevel([&] {
        ++done;
        doneSawOldScene = ActiveScene() != "FixB";
    }));
    EXPECT_TRUE(loading->frame->activeSelf());
    Seconds(1.0);
    EXPECT_EQ(label->text, "50%");  // 1 of 2 seconds, linear
    EXPECT_EQ(built["FixB"], 1);    // loaded in the background, not yet switched to
    EXPECT_NE(ActiveScene(), "FixB");
    // 1.9 of 2 seconds have passed, about 95%, so a full label here would mean the bar ends early.
    // The next step goes to 2.1 seconds, just past the end.
    Seconds(0.9);
    EXPECT_NE(label->text, "100%");
    Seconds(0.2);
    EXPECT_EQ(label->text, "100%");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(doneSawOldScene);
    // The callback ran while the old scene was still active, so the switch gets one more frame
    // before it is checked.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "FixB");
    EXPECT_FALSE(loading->frame->activeSelf());
    ASSERT_TRUE(LevelLoader::instance);
    // The two fields have different sources: the name carries the selected number, 2, and the id
    // carries the scene name from the catalogue.
    EXPECT_EQ(LevelLoader::instance->checkRewardInLevel.level_name, "Level_2");
    EXPECT_EQ(LevelLoader::instance->checkRewardInLevel.level_id, "FixB");
    ASSERT_TRUE(MainController::instance);
    EXPECT_TRUE(MainController::instance->isInGamePlay);
}

TEST_F(ShellFlowTest, SecondLoadWhileFillingAndUnknownLevelsAreRefused) {
    MakeShell();
    ASSERT_TRUE(loading->LoadToLevel(nullptr));
    {
        // The capture ends with this scope, so the count covers the two refused calls and nothing
        // from the rest of the fill.
        vorn::testing::LogCapture log;
        EXPECT_FALSE(loading->LoadToLevel(nullptr));
        // Both kinds of load share one busy state: a running level load also blocks LoadToPopup.
        // Each refusal logs one warning, hence two.
        EXPECT_FALSE(loading->LoadToPopup(nullptr));
        EXPECT_EQ(log.warnings.size(), 2u);
    }
    Seconds(2.2);
    EXPECT_EQ(ActiveScene(), "FixA");
    // One build shows that the refused calls were dropped, not queued behind the first.
    EXPECT_EQ(built["FixA"], 1);

    // An order naming a level the catalogue lacks: logged with the name, nothing loaded.
    GameData data = GameData::Instance();
    // Position 2 exists in the order, so selecting it does not wrap back to 1, but no entry in
    // LevelDatas is called "Gone". The lookup by name is what has to fail.
    data.ListLevelConfigs = {"FixA", "Gone"};
    GameData::Reset(data);
    UserData::SelectedLevel(2);
    vorn::testing::LogCapture log;
    EXPECT_FALSE(loading->LoadToLevel(nullptr));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"Gone\""), std::string::npos) << log.errors[0];
    // A refused load must not leave the screen marked busy, or later loads would be turned away
    // like the second one above.
    EXPECT_FALSE(loading->isLoading());
}

TEST_F(ShellFlowTest, HomeLeavesTheLevelLoadedUnderTheMenuWithItsInputOff) {
    MakeShell();
    auto& menuObject = Make("Menu", &shell->gameObject().transform(), false);
    (void)menuObject;
    loading->LoadToLevel(nullptr);
    Seconds(2.2);
    ASSERT_EQ(ActiveScene(), "FixA");
    // Kept to compare identity later: going home has to leave this same root alive.
    LevelLoader* level = LevelLoader::instance.get();
    ASSERT_TRUE(level);
    int disabled = 0;
    level->actionDisable.AddListener([&] { ++disabled; });
    // Stands for going home from a paused game. ShowPopupMenu has to bring the scale back to 1 by
    // the time it returns.
    engine::Time::SetTimeScale(0);

    shell->ShowPopupMenu();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(level->allowControll);
    EXPECT_FALSE(MainController::instance->isInGamePlay);
    // The loading screen runs its full fill here too, though no scene is loaded behind it.
    EXPECT_TRUE(loading->frame->activeSelf());
    Seconds(2.2);
    EXPECT_FALSE(loading->frame->activeSelf());
    EXPECT_EQ(ActiveScene(), "FixA");  // nothing was reloaded
    EXPECT_EQ(built["FixA"], 1);
    EXPECT_EQ(LevelLoader::instance.get(), level);

    // Retry does build the scene again, which takes the count to 2. The old root goes with its
    // scene, so `level` must not be used from here on.
    shell->Retry();
    Seconds(2.2);
    EXPECT_EQ(built["FixA"], 2);
    EXPECT_NE(LevelLoader::instance.get(), nullptr);
    EXPECT_TRUE(LevelLoader::instance->allowControll);  // a fresh root
}

TEST_F(ShellFlowTest, PauseAndResumeSetTheTimeScale) {
    MakeShell();
    shell->PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    shell->ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A tablet needs both a large diagonal and a ratio of 1. For 2732x2048 the diagonal is about 3414
// pixels, and 3414 / 264 gives 12.9 inches. The cases place the size limit somewhere above 5
// inches but do not pin it down.
TEST_F(ShellFlowTest, TabletCheck) {
    struct Case {
        int w, h;
        float dpi;
        // Longer side over shorter side, cut to a whole number: 1920 / 1080 = 1.78 gives 1, while
        // 2400 / 1080 = 2.22 gives 2. Rounding would turn the first into 2.
        int ratio;
        bool tablet;
    };
    const Case cases[] = {
        {2732, 2048, 264, 1, true},   // about 12.9 inches
        {1080, 2400, 400, 2, false},  // about 6.6 inches but a tall phone
        {1920, 1080, 441, 1, false},  // 5 inches
        {1536, 2048, 0, 1, true},     // no density: infinite diagonal, the ratio decides
        {1080, 2400, 0, 2, false},
    };
    // Inactive, so the checks below see what CheckTablet itself sets for each screen.
    auto& object = Make("Main", nullptr, false);
    auto& main = object.AddComponent<MainController>();
    for (const Case& c : cases) {
        engine::Screen::Set(c.w, c.h, c.dpi);
        main.CheckTablet();
        EXPECT_EQ(main.aspectRatio, c.ratio) << c.w << "x" << c.h;
        EXPECT_EQ(main.IsTablet, c.tablet) << c.w << "x" << c.h << " at " << c.dpi;
    }
    // The screen is static state shared with later tests, so the last case's size must not stay
    // behind.
    engine::Screen::Set(1080, 2400, 480);
}

// Builds one controller with separate sources for effects and music. Its clips are silent and of
// known length, so playback can be followed in simulated time.
class SoundControllerTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        auto& object = Make("Sound");
        sound = &object.AddComponent<SoundController>();
        sound->audioSourceSFX = &Make("SFX", &object.transform()).AddComponent<engine::AudioSource>();
        sound->audioSourceBG = &Make("BG", &object.transform()).AddComponent<engine::AudioSource>();
        // With this on, the source could start by itself and isPlaying would no longer show what
        // the controller decided.
        sound->audioSourceBG->playOnAwake = false;
        sound->audioSourceBG->loop = true;
        sound->bg_menu = engine::AudioClip::Silent("menu", 4);
        sound->bg_ingame = engine::AudioClip::Silent("ingame", 4);
        sound->sfx_win = engine::AudioClip::Silent("win", 1);
        Frames(1);
    }
    SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, AButtonGivenTheClickTwicePlaysItOncePerPress) {
    auto& button = Make("Button").AddComponent<engine::ui::Button>();
    int clicks = 0;
    // Replaces the click sound with a counter. If the second AddSoundForButton below added another
    // listener, one press would count 2.
    sound->soundClickAction = [&] { ++clicks; };
    sound->AddSoundForButton(button);
    sound->AddSoundForButtons(Make("Root"));  // no buttons under it: nothing changes
    sound->AddSoundForButton(button);
    button.onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    // Inactive buttons under a screen get it too.
    auto& screen = Make("Screen");
    auto& hidden = Make("Hidden", &screen.transform(), false).AddComponent<engine::ui::Button>();
    sound->AddSoundForButtons(screen);
    hidden.onClick.Invoke();
    // One press of each button: 1 from before plus 1 from the hidden one.
    EXPECT_EQ(clicks, 2);
}

TEST_F(SoundControllerTest, SoundSwitchNotifiesTheLevelAmbienceAndDropsEffects) {
    std::vector<std::string> calls;
    sound->actionSfxOn.Add([&] { calls.push_back("on"); });
    sound->actionSfxOff.Add([&] { calls.push_back("off"); });
    // The controller is not called directly. The setter announces the change and the controller,
    // listening for it, passes it on to actionSfxOff.
    UserData::soundOn(false);  // through the store, as the settings popup does
    EXPECT_EQ(calls, std::vector<std::string>{"off"});
    EXPECT_FALSE(UserData::soundOn());
    // An effect asked for while sound is off is dropped and does not play later, when the switch
    // is turned back on.
    sound->PlaySound(sound->sfx_win);
    EXPECT_FALSE(sound->audioSourceSFX->isPlaying());
    UserData::soundOn(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"off", "on"}));
    sound->PlaySound(sound->sfx_win);
    EXPECT_TRUE(sound->audioSourceSFX->isPlaying());
    sound->StopSound();
    EXPECT_FALSE(sound->audioSourceSFX->isPlaying());
    // StopSound also tells the level ambience to go quiet, although the setting itself is still
    // on: the last entry moves from "on" to "off".
    EXPECT_EQ(calls.back(), "off");
}

TEST_F(SoundControllerTest, MusicOffChangesTheClipSilentlyAndMusicOnStartsIt) {
    UserData::musicOn(false);
    // The clip has to be stored even while music is off, since turning music on later starts
    // whatever clip the source holds.
    sound->PlaySoundBG(sound->bg_menu);
    EXPECT_EQ(sound->audioSourceBG->clip, sound->bg_menu);
    EXPECT_FALSE(sound->audioSourceBG->isPlaying());
    UserData::musicOn(true);
    EXPECT_TRUE(sound->audioSourceBG->isPlaying());
    // Five seconds outlast the four-second clip, so a source that did not loop would have stopped
    // by now.
    Seconds(5);  // the source loops
    EXPECT_TRUE(sound->audioSourceBG->isPlaying());
    sound->StopSoundBG();
    EXPECT_FALSE(sound->audioSourceBG->isPlaying());
}

TEST_F(SoundControllerTest, ASecondControllerDestroysItselfAndTheFirstStays) {
    auto& second = Make("Sound2").AddComponent<SoundController>();
    (void)second;
    // Gives the second controller a frame to be destroyed before the lookup by name.
    Frames(1);
    EXPECT_EQ(SoundController::Instance(), sound);
    EXPECT_EQ(engine::GameObject::Find("Sound2"), nullptr);
}

}  // namespace

namespace {

// The level root configures the in-game bar for its end conditions and hint kind.
class LevelBarTest : public ShellFlowTest {};

TEST_F(LevelBarTest, BarPartsFollowTheConditionsHintKindAndTimeSwitch) {
    // The first three fields are inputs, the last four say which parts of the bar must be visible.
    struct Case {
        game::LevelCondiations condition;
        game::HintType hint;
        bool limitTime;
        bool progress, timer, debug, hintButton;
    };
    using C = game::LevelCondiations;
    using H = game::HintType;
    // Progress shows for Process and TimeAndProcess. The timer needs Time or TimeAndProcess and
    // the time switch on. The debug buttons belong to None, and the hint button goes away just for
    // NoHint.
    const Case cases[] = {
        {C::None, H::Text, true, false, false, true, true},
        {C::Time, H::NoHint, true, false, true, false, false},
        {C::Time, H::Image, false, false, false, false, true},  // time switch off: no timer even here
        {C::Process, H::Text, true, true, false, false, true},
        {C::TimeAndProcess, H::Text, true, true, true, false, true},
    };
    MakeShell();
    auto& barObject = Make("Bar", &shell->gameObject().transform(), false);
    auto& bar = barObject.AddComponent<game::PopupIngame>();
    auto part = [&](const char* name) { return &Make(name, &barObject.transform()); };
    bar.levelProgress = part("Progress");
    bar.levelTimer = part("Timer");
    bar.objdebugWin = part("DebugWin");
    bar.objDebugFail = part("DebugFail");
    bar.btnHint = &part("Hint")->AddComponent<engine::ui::Button>();
    // Must be set before a level root wakes, because the root reaches the bar through the shell.
    shell->popupIngame = &bar;
    // One bar serves all cases, so its parts keep the state the previous case left. The second
    // case shows the timer and the third has to hide it again, which a bar that can only switch
    // parts on would fail.
    for (const Case& c : cases) {
        UserData::LevelLimitTime(c.limitTime);
        barObject.SetActive(false);
        // Made inactive so that the condition and hint kind are in place before the root wakes and
        // sets up the bar from them.
        auto& root = Make("Level", nullptr, false);
        auto& level = root.AddComponent<LevelLoader>();
        level.levelCondiations = c.condition;
        level.hintType = c.hint;
        root.SetActive(true);  // wakes the root, which registers with the shell
        const std::string what = std::string(engine::EnumToString(c.condition)) + "/" +
                                 std::string(engine::EnumToString(c.hint)) + (c.limitTime ? "" : " no time");
        EXPECT_TRUE(barObject.activeSelf()) << what;
        EXPECT_EQ(bar.levelProgress->activeSelf(), c.progress) << what;
        EXPECT_EQ(bar.levelTimer->activeSelf(), c.timer) << what;
        EXPECT_EQ(bar.objdebugWin->activeSelf(), c.debug) << what;
        EXPECT_EQ(bar.objDebugFail->activeSelf(), c.debug) << what;
        EXPECT_EQ(bar.btnHint->gameObject().activeSelf(), c.hintButton) << what;
        EXPECT_TRUE(MainController::instance->isInGamePlay) << what;
        // Destroying the root has to end the in-game state as well, and it clears the way for the
        // next case's root.
        engine::Destroy(&root);
        Frames(1);
        EXPECT_FALSE(MainController::instance->isInGamePlay) << what;
    }
}

}  // namespace

namespace game {
namespace {

// A catalogue level whose scene cannot be read: the loading screen still completes, the player
// is back on the home menu with the error logged, and their progress is untouched.
TEST_F(ShellFlowTest, ALevelWhoseSceneCannotLoadLeadsBackToTheHomeMenu) {
    // Registering the name again replaces the working builder from SetUp. Returning false is how a
    // builder reports that its scene could not be made.
    world().scenes().RegisterScene("FixC", [](engine::Scene&) {
        engine::log::Error("FixC.json: broken");
        return false;
    });
    MakeShell();
    auto& menuObject = Make("Menu", &shell->gameObject().transform());
    shell->popupMenu = &menuObject.AddComponent<PopupMenu>();
    Frames(1);
    UserData::SelectedLevel(3);
    // Opened before the load starts, so it holds the builder's own error as well as the one
    // searched for below.
    vorn::testing::LogCapture log;
    shell->LoadingToLevel();
    EXPECT_FALSE(menuObject.activeSelf());
    Seconds(2.2);
    EXPECT_TRUE(menuObject.activeSelf());
    EXPECT_FALSE(loading->frame->activeSelf());
    EXPECT_FALSE(MainController::instance->isInGamePlay);
    // The selection stays on the broken level and does not fall back to 1.
    EXPECT_EQ(UserData::SelectedLevel(), 3);
    bool named = false;
    // Searches the whole list, since the builder's "FixC.json: broken" is logged too and the
    // position of either message does not matter.
    for (const auto& e : log.errors) named = named || e.find("\"FixC\" could not be loaded") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(log.errors);

    // A refused load (a level the catalogue lacks) keeps the menu up.
    GameData data = GameData::Instance();
    data.ListLevelConfigs = {"FixA", "Gone"};
    GameData::Reset(data);
    UserData::SelectedLevel(2);
    shell->LoadingToLevel();
    // An accepted load hid the menu at once; a refused one must not, or the player would be left
    // with neither menu nor loading screen.
    EXPECT_TRUE(menuObject.activeSelf());
}

}  // namespace
}  // namespace game
