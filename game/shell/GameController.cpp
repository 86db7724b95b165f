/*
 * Moves the player between screens in a common pattern: the menu, a retry and a paid skip each
 * restore the time scale, hide the level screens and hand the loading screen a callback that shows
 * the destination. Both skip flows play a rewarded video first and meet in SkipLevelRewarded,
 * which reports the old level before it selects the next one. The level start and end events are
 * sent from callbacks given to the level tracking, which read their values from the tracker.
 * lastEndResult_ carries the result of a logged level end over to the funnel event sent after it.
 */
#include "game/shell/GameController.h"

#include <exception>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/CameraCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/popups/PopupFailed.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/PopupMenu.h"
#include "game/popups/PopupSettings.h"
#include "game/popups/PopupSkipLevel.h"
#include "game/popups/PopupWin.h"
#include "game/shell/CheckRewardInLevel.h"
#include "game/shell/FadeController.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/MainController.h"
#include "game/shell/PopupLoadingLevel.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SoundController.h"
#include "game/shell/UserData.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/analytics/VornLevelTracking.h"

namespace game {

using VornToolKit::EventParam;
using VornToolKit::LevelTrackingResult;

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

void GameController::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Screens built switched off have not woken yet; the session still reaches them.
    if (!PopupLoadingLevel::instance)
        PopupLoadingLevel::instance = gameObject().GetComponentInChildren<PopupLoadingLevel>(true);
    // An instance that is already set is kept; the search runs just when none has registered
    // itself.
    if (!FadeController::instance) FadeController::instance = gameObject().GetComponentInChildren<FadeController>(true);
    if (auto* sound = SoundController::Instance()) sound->AddSoundForButtons(gameObject());
}

// The time scale is restored here because a screen can be left while PauseGame holds it at 0, and
// whatever comes next would then start frozen.
void GameController::HideLevelScreens() {
    engine::Time::SetTimeScale(1);
    screens::Hide(popupFailed);
    screens::Hide(popupWin);
    screens::Hide(popupIngame);
    screens::Hide(popupSettingsIngame);
}

void GameController::ShowPopupMenu() {
    engine::Time::SetTimeScale(1);
    // The running level is told to stop before its screens disappear: its listeners are notified
    // and player control is switched off, so no input reaches it while the loading screen is up.
    // Without a level this step is skipped and the menu still opens.
    if (auto* root = LevelLoader::instance.get()) {
        root->actionDisable.Invoke();
        root->allowControll = false;
    }
    HideLevelScreens();
    if (auto* main = MainController::Instance()) main->isInGamePlay = false;
    // Menu music and menu screen both wait for the loading screen's callback, so the menu does not
    // appear over the level being left. Without a loading screen neither is started.
    if (auto* loading = PopupLoadingLevel::instance.get()) {
        loading->LoadToPopup([this] {
            if (auto* sound = SoundController::Instance()) sound->PlaySoundBG(sound->bg_menu);
            screens::Show(popupMenu);
        });
    }
}

// Leaves UserData's selected level as it is, unlike SkipLevelRewarded, so the player stays on the
// same level number. The menu is hidden in the callback as well, which lets the same path serve a
// retry started while the menu is open.
void GameController::Retry() {
    HideLevelScreens();
    if (auto* loading = PopupLoadingLevel::instance.get()) {
        loading->LoadToLevel([this] {
            screens::Hide(popupMenu);
            screens::Show(popupIngame);
        });
    }
}

void GameController::LoadingToLevel() {
    auto* main = MainController::Instance();
    // Without a main controller the count is taken as 0, which selects the branch without an
    // advert for any positive threshold.
    const int won = main ? main->countLevelCompleted : 0;
    bool loading = true;  // without a loading screen its step is skipped and the flow goes on
    if (auto* screen = PopupLoadingLevel::instance.get()) {
        // With the default threshold of 2, a player with 0 or 1 completed levels loads without an
        // advert; from 2 completed levels on, the load callback requests an interstitial.
        if (won < GameData::Instance().inter_choose_level_show_start)
            loading = screen->LoadToLevel(nullptr);
        else
            loading = screen->LoadToLevel([] { screens::ShowInterstitial("loading_to_level", nullptr); });
    }
    // A refused load (unknown level, one already running) keeps the player on the list.
    if (loading) screens::Hide(popupMenu);
}

// A skip from this popup is reported as a won level, and the false argument makes the shared step
// count it in level_next_done.
void GameController::PopupSkipLevelClick() {
    screens::ShowRewardedVideo("popup_skip_level",
                               [this] { SkipLevelRewarded(LevelTrackingResult::win_level, false); });
}

void GameController::PopupSkipLevelFailClick() {
    // The click is counted before the video starts, so a video that earns no reward still leaves a
    // click without a matching lose_next_done.
    if (auto* root = LevelLoader::instance.get()) ++root->checkRewardInLevel.lose_next_click;
    screens::ShowRewardedVideo("popup_lose_level", [this] {
        // The level is looked up again when the reward arrives, because the one present at the
        // click may be gone by the time the video ends.
        auto* root = LevelLoader::instance.get();
        // Only the time-up reason counts as a loss by time; every other reason, and the case
        // without a level, is reported as a loss by logic.
        const bool timeUp = root && root->reasonFailed == VornToolKit::WordIDs::IDTimeUp;
        SkipLevelRewarded(timeUp ? LevelTrackingResult::lose_by_time : LevelTrackingResult::lose_by_logic, true);
    });
}

void GameController::SkipLevelRewarded(LevelTrackingResult result, bool fromFailPopup) {
    // Must be read before the selected level is raised below: GetLevelName derives the name from
    // that number, so a later read would report the next level's id.
    const std::string levelId = GameData::Instance().GetLevelName();
    // Reporting must not cost the player the reward already earned: an exception here ends in a
    // warning, and the level change below still takes place.
    try {
        if (auto* root = LevelLoader::instance.get()) {
            // The conditional yields a reference to one of the two counters, so the increment
            // lands in the level's own record. It comes before the funnel event below so that the
            // event includes this skip.
            ++(fromFailPopup ? root->checkRewardInLevel.lose_next_done : root->checkRewardInLevel.level_next_done);
            LogCustomLevelEnd(result, levelId);
            // Comes after LogCustomLevelEnd, which stores the result that the funnel event
            // reports.
            LogCheckRewardInLevel(root->checkRewardInLevel);
        } else {
            LogCustomLevelEnd(result, levelId);
        }
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("Level skip: reporting failed: ") + e.what());
    } catch (...) {
        engine::log::Warning("Level skip: reporting failed");
    }
    // A skip from level 5 selects level 6. This must precede the load request below, so that the
    // new number is in place when loading begins.
    UserData::SelectedLevel(UserData::SelectedLevel() + 1);
    HideLevelScreens();
    screens::Hide(popupSkipLevel);
    screens::Hide(popupMenu);
    if (auto* loading = PopupLoadingLevel::instance.get())
        loading->LoadToLevel([this] { screens::Show(popupIngame); });
}

// This controller outlives scene loads, so each level that registers with the shell calls this to
// point the canvas at the camera that is main at that moment.
void GameController::FetchCamera() {
    if (auto* canvas = canvasMain.get()) canvas->worldCamera = engine::Camera::main();
}

// Renders the given camera once into the image's sprite, then runs onDone. LevelLoader passes its
// own screenshot camera here.
void GameController::CameraCapture(engine::Camera* camera, engine::ui::Image& image,
                                   const std::function<void()>& onDone) {
    // The setting is not restored here, so it is still off when onDone runs.
    screens::AllowAppOpenWhenAppPause(false);
    if (camera) {
        // The camera is switched on for the capture alone and is left disabled afterwards,
        // whatever its state was before.
        camera->SetEnabled(true);
        image.sprite = engine::CameraCapture::Capture(*camera, targetTextureWidth, targetTextureHeight);
        camera->SetEnabled(false);
    } else {
        engine::log::Warning("GameController: no camera for the level screenshot");
    }
    // Runs without a camera too, so a caller waiting for the screenshot goes on; in that case the
    // image keeps the sprite it had.
    if (onDone) onDone();
}

// Stops scaled time everywhere. Tweens set to real time, such as those of the fade cover, keep
// running.
void GameController::PauseGame() { engine::Time::SetTimeScale(0); }

void GameController::ResumeGame() { engine::Time::SetTimeScale(1); }

// The two resource amounts have no parameter names because they are ignored: the first value is
// read from UserData here and the second is fixed at -1.
void GameController::LogCustomLevelStart(int levelName, const std::string& level_id,
                                         VornToolKit::LevelTrackingMode levelMode, int, int) {
    auto* tracking = VornToolKit::VornFirebase::LevelTracking();
    if (!tracking) return;
    // The callback holds its own copy of level_id, so it does not depend on the caller's string.
    // Name, mode and the first-time flag are read when the callback runs and therefore match the
    // tracker's state at that moment.
    tracking->LogCustomLevelStart(levelName, levelMode, UserData::Hint(), -1, [tracking, level_id] {
        auto* analytics = VornToolKit::VornFirebase::Analytics();
        if (!analytics) return;
        const std::string name = tracking->levelName();
        const std::string mode = tracking->levelMode();
        analytics->LogEvent("level_start", {{"level_name", name},
                                            {"level_id", level_id},
                                            {"level_mode", mode},
                                            {"is_first_time", TrueFalse(tracking->isFirstTimeStart())}});
    });
}

void GameController::LogCustomLevelEnd(LevelTrackingResult result, const std::string& level_id) {
    auto* tracking = VornToolKit::VornFirebase::LevelTracking();
    // With level-play events switched off the method returns before lastEndResult_ is touched, so
    // the funnel event keeps its earlier source for the result.
    if (!tracking || !tracking->eventLevelPlay) return;
    // Stored before the tracker closes the record, since its result can no longer be read from the
    // tracker once a fresh record is open.
    lastEndResult_ = static_cast<std::int32_t>(result);
    tracking->LogCustomLevelEnd(result, [tracking, level_id] {
        auto* analytics = VornToolKit::VornFirebase::Analytics();
        if (!analytics) return;
        const std::string name = tracking->levelName();
        const std::string mode = tracking->levelMode();
        // is_first_time goes out as the text "True" or "False", whereas result and is_win go out
        // as 64-bit integers.
        analytics->LogEvent("level_end", {{"level_name", name},
                                          {"level_id", level_id},
                                          {"level_mode", mode},
                                          {"result", std::int64_t{tracking->result()}},
                                          {"is_first_time", TrueFalse(tracking->isFirstTimeEnd())},
                                          {"is_win", std::int64_t{tracking->isWin()}},
                                          {"play_time", std::int64_t{tracking->playTime()}},
                                          {"inter_show", std::int64_t{tracking->interShow()}},
                                          {"video_reward", std::int64_t{tracking->videoReward()}},
                                          {"banner_show", std::int64_t{tracking->bannerShow()}},
                                          {"native_show", std::int64_t{tracking->nativeShow()}},
                                          {"mrec_show", std::int64_t{tracking->mrecShow()}},
                                          {"aoa_show", std::int64_t{tracking->aoaShow()}},
                                          {"revenue_in_level", tracking->revenueInLevel()}});
    });
}

// Sends the counters gathered in one level as a single event. It does not reset them; a new level
// starts with a fresh record in LevelLoader.
void GameController::LogCheckRewardInLevel(const CheckRewardInLevel& r) {
    auto* analytics = VornToolKit::VornFirebase::Analytics();
    if (!analytics) return;
    auto* tracking = VornToolKit::VornFirebase::LevelTracking();
    // A value of -1 means that no level end has been logged yet; the tracker's current result is
    // used then, or 0 without a tracker. Once a level end has been logged the stored value takes
    // precedence, including a stored 0.
    const std::int64_t result = lastEndResult_ >= 0 ? lastEndResult_ : tracking ? tracking->result() : 0;
    analytics->LogEvent("check_reward_in_level", {{"level_name", r.level_name},
                                                  {"level_id", r.level_id},
                                                  {"result", result},
                                                  {"prompts_click", std::int64_t{r.prompts_click}},
                                                  {"prompts_done", std::int64_t{r.prompts_done}},
                                                  {"answer_click", std::int64_t{r.answer_click}},
                                                  {"answer_done", std::int64_t{r.answer_done}},
                                                  {"level_next_click", std::int64_t{r.level_next_click}},
                                                  {"level_next_done", std::int64_t{r.level_next_done}},
                                                  {"lose_next_click", std::int64_t{r.lose_next_click}},
                                                  {"lose_next_done", std::int64_t{r.lose_next_done}},
                                                  {"save_me_show", std::int64_t{r.save_me_show}},
                                                  {"save_me_click", std::int64_t{r.save_me_click}},
                                                  {"save_me_done", std::int64_t{r.save_me_done}},
                                                  {"give_up_click", std::int64_t{r.give_up_click}}});
}

// The operations registered here take no arguments. CameraCapture and the logging methods need
// arguments and are called from C++ instead.
VORN_REFLECT(GameController) {
    r.Field("targetTextureWidth", &GameController::targetTextureWidth);
    r.Field("targetTextureHeight", &GameController::targetTextureHeight);
    r.Field("canvasMain", &GameController::canvasMain);
    r.Field("popupMenu", &GameController::popupMenu);
    r.Field("popupIngame", &GameController::popupIngame);
    r.Field("popupWin", &GameController::popupWin);
    r.Field("popupFailed", &GameController::popupFailed);
    r.Field("popupSettingsIngame", &GameController::popupSettingsIngame);
    r.Field("popupSkipLevel", &GameController::popupSkipLevel);
    r.Op("ShowPopupMenu", &GameController::ShowPopupMenu);
    r.Op("Retry", &GameController::Retry);
    r.Op("LoadingToLevel", &GameController::LoadingToLevel);
    r.Op("PopupSkipLevelClick", &GameController::PopupSkipLevelClick);
    r.Op("PopupSkipLevelFailClick", &GameController::PopupSkipLevelFailClick);
    r.Op("FetchCamera", &GameController::FetchCamera);
    r.Op("PauseGame", &GameController::PauseGame);
    r.Op("ResumeGame", &GameController::ResumeGame);
}

}  // namespace game
