/*
 * Takes one level from registration to its outcome. Awake announces the level to the shell if
 * there is one, and CheckCompleted then tests the steps and schedules the gameplay-completed event
 * once all are done. ShowWin and ShowLose take control from the player and schedule the result.
 * These delayed calls have names so that OnDisable and ActionEnd can cancel them. isWin and
 * isCompleted are the shared guards: the first blocks a second win or a later loss, the second
 * stops further progress counting.
 */
#include "game/shell/LevelLoader.h"

#include <exception>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"
#include "engine/render/SpriteField.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelStep.h"
#include "game/shell/MainController.h"
#include "game/shell/UserData.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/localization/API.h"

namespace game {

using VornToolKit::API;

namespace {
// Scheduling and cancelling both use these names; a call scheduled under another name would stay
// pending after the level has ended.
constexpr const char* kShowWin = "DelayShowWin";
constexpr const char* kShowLose = "DelayShowLose";
constexpr const char* kGameplayCompleted = "ActionGameplayCompleted";

// For side work that must not stop the level: whatever the callable throws, even something not
// derived from std::exception, ends as a warning.
template <class F>
void Swallow(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::log::Warning(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::log::Warning(std::string(what) + " failed");
    }
}
}  // namespace

void LevelLoader::Awake() {
    instance = this;
    if (!GameController::Instance()) return;  // a level opened on its own runs without the shell
    RegisterWithShell();
}

// Requires a live GameController, which Awake checks before calling; the shell is dereferenced
// below without another test.
void LevelLoader::RegisterWithShell() {
    reasonFailed = WordIDs::IDNONE;
    const int level = UserData::SelectedLevel();
    const std::string levelId = GameData::Instance().GetLevelName();
    // The new record sets the counters of an earlier level back to their defaults. At level 7
    // level_name becomes "Level_7", while level_id is the catalogue name found at position 7 of
    // the order.
    checkRewardInLevel = CheckRewardInLevel{};
    checkRewardInLevel.level_name = "Level_" + std::to_string(level);
    checkRewardInLevel.level_id = levelId;

    GameController& shell = *GameController::Instance();
    shell.FetchCamera();
    if (auto* main = MainController::Instance()) main->isInGamePlay = true;

    ShowIngameBar();
    ShowBanner();
    // An exception from the prompt is contained here, because the level-start report further down
    // must still be sent.
    Swallow("Rating prompt", [level] { ShowRatingPrompts(level); });
    if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->FunnelUser("level");
    shell.LogCustomLevelStart(level, levelId, VornToolKit::LevelTrackingMode::Easy, UserData::Hint(), -1);
}

void LevelLoader::Start() {
    if (WordStartTalk != WordIDs::IDNONE) ShowTalkText(WordStartTalk);
}

// A delayed result must not appear once the level is disabled, so pending calls are dropped along
// with the in-game flag.
void LevelLoader::OnDisable() {
    CancelDelayedCalls();
    if (auto* main = MainController::Instance()) main->isInGamePlay = false;
}

void LevelLoader::CancelDelayedCalls() {
    CancelInvoke(kShowWin);
    CancelInvoke(kShowLose);
    CancelInvoke(kGameplayCompleted);
}

void LevelLoader::ShowWin() {
    if (isWin) return;
    // Set at once and not after the delay, so a loss that arrives while the win is pending is
    // ignored by ShowLose.
    isWin = true;
    allowControll = false;
    // Also makes CheckCompleted return early, so steps finishing during the delay no longer change
    // the progress.
    isCompleted = true;
    Invoke(kShowWin, [this] { DelayShowWin(); }, timeDelayShowWin);
}

// Control is taken immediately, while the fail sequence waits for timeDelayShowLose. After a win
// the call does nothing.
void LevelLoader::ShowLose() {
    if (isWin) return;
    allowControll = false;
    Invoke(kShowLose, [this] { DelayShowLose(); }, timeDelayShowLose);
}

void LevelLoader::DelayShowLose() {
    engine::log::Info("=======>LEVEL LOSE<=======");
    StartFailSequence();
}

// Plays the losing action of the first unfinished step in list order and of no other. Empty
// entries are passed over, and nothing happens when every step is complete.
void LevelLoader::ShowActionLose() {
    for (auto& step : ListLevelStep) {
        if (step && !step->isCompleted) {
            step->ShowActionStepLose();
            return;
        }
    }
}

void LevelLoader::SpawnVfxChange(float x, float y) {
    if (!particleSystemChange) {
        engine::log::Warning("LevelLoader: no particleSystemChange to spawn on " + gameObject().Path());
        return;
    }
    // The effect becomes a child of the level. Callers choose x and y, while the depth is fixed at
    // 10.
    engine::GameObject& vfx = engine::Instantiate(*particleSystemChange, &transform());
    vfx.transform().SetPosition({x, y, 10});
}

void LevelLoader::CheckCompleted() {
    if (isCompleted) return;
    // This counter feeds the progress display; completion is decided by the steps' own flags. A
    // step must therefore set isCompleted before it calls here, otherwise its last call does not
    // finish the level.
    ++countProgress;
    if (levelCondiations == LevelCondiations::Process || levelCondiations == LevelCondiations::TimeAndProcess)
        ShowProgress(countProgress, static_cast<int>(ListLevelStep.size()));
    if (!IsLevelCompleted()) return;
    // Set before any listener runs, so a listener of actionCompleted that calls back into
    // CheckCompleted returns at the top.
    isCompleted = true;
    // Two events follow completion: actionCompleted fires in this call and actionGamePlayCompleted
    // after timeDelayShowWin. Scheduling comes first, so a listener that calls ActionEnd can still
    // cancel the delayed one.
    Invoke(kGameplayCompleted, [this] { ActionGameplayCompleted(); }, timeDelayShowWin);
    engine::log::Info("=======>LEVEL COMPLETED<=======");
    actionCompleted.Invoke();
}

void LevelLoader::ActionGameplayCompleted() { actionGamePlayCompleted.Invoke(); }

std::string LevelLoader::GetTextOuttroWin() const {
    if (WordOutroWin == WordIDs::IDNONE) return {};
    return API::GetText(WordOutroWin);
}

std::string LevelLoader::GetTextOuttroFail() const {
    // A reason set during play takes precedence; the level's own WordOutroLose is the fallback
    // when none was set.
    const WordIDs reason = reasonFailed == WordIDs::IDNONE ? WordOutroLose : reasonFailed;
    // The colour tag encloses just the heading, so the reason itself keeps the text's normal
    // colour.
    return "<color=#EC0000>" + API::GetText(WordIDs::IDReasonLosing) + "</color> " + API::GetText(reason);
}

// Without a shell no picture is taken and onDone is not called. With a shell but no camera,
// CameraCapture still calls it.
void LevelLoader::ScreenShotLevelSprite(engine::ui::Image& image, std::function<void()> onDone) {
    if (auto* shell = GameController::Instance()) shell->CameraCapture(cameraScreenShot.get(), image, onDone);
}

// An empty entry counts towards the total but not as done: with 3 entries, one of them empty, at
// most 2 can be done and the level stays open. An empty list counts as completed.
bool LevelLoader::IsLevelCompleted() const {
    std::size_t done = 0;
    for (const auto& step : ListLevelStep)
        if (step && step->isCompleted) ++done;
    return done >= ListLevelStep.size();
}

std::string LevelLoader::GetHintText() const {
    if (isHintFollowStep) {
        // In follow-step mode the index is zero-based and maintained outside this method; a value
        // outside the list gives an empty hint.
        if (currentIndexStep < 0 || currentIndexStep >= static_cast<int>(ListLevelStep.size())) return {};
        const auto& step = ListLevelStep[static_cast<std::size_t>(currentIndexStep)];
        return step ? step->HintText() : std::string{};
    }
    // Otherwise the hint comes from the first unfinished step, so it advances by itself as steps
    // are completed in list order.
    for (const auto& step : ListLevelStep)
        if (step && !step->isCompleted) return step->HintText();
    return {};
}

std::string LevelLoader::GetAllHintText() const {
    std::string all;
    for (std::size_t i = 0; i < ListLevelStep.size(); ++i) {
        const auto& step = ListLevelStep[i];
        // Numbers follow the position in the list, starting at 1. An empty entry keeps its number
        // with no text, so later steps are not renumbered.
        all += std::to_string(i + 1) + " . " + (step ? step->HintText() : std::string{}) + "\n";
    }
    return all;
}

// Listeners run before the cancellation, so a win, loss or completion call that one of them
// schedules is dropped as well.
void LevelLoader::ActionEnd() {
    actionDisable.Invoke();
    CancelDelayedCalls();
    if (auto* main = MainController::Instance()) main->isInGamePlay = false;
}

VORN_REFLECT(LevelLoader) {
    r.Field("cameraScreenShot", &LevelLoader::cameraScreenShot);
    r.Field("particleSystemChange", &LevelLoader::particleSystemChange);
    r.Field("levelCondiations", &LevelLoader::levelCondiations);
    r.Field("hintType", &LevelLoader::hintType);
    r.Field("imgHint", &LevelLoader::imgHint);
    r.Field("WordStartTalk", &LevelLoader::WordStartTalk);
    r.Field("WordIntro", &LevelLoader::WordIntro);
    r.Field("WordOutroWin", &LevelLoader::WordOutroWin);
    r.Field("WordOutroLose", &LevelLoader::WordOutroLose);
    r.Field("isHintFollowStep", &LevelLoader::isHintFollowStep);
    r.Field("currentIndexStep", &LevelLoader::currentIndexStep);
    r.Field("isCompleted", &LevelLoader::isCompleted);
    r.Field("timeDelayShowWin", &LevelLoader::timeDelayShowWin);
    r.Field("timeDelayShowLose", &LevelLoader::timeDelayShowLose);
    r.Field("countProgress", &LevelLoader::countProgress);
    r.Field("isWin", &LevelLoader::isWin);
    r.Field("allowControll", &LevelLoader::allowControll);
    r.Field("ListLevelStep", &LevelLoader::ListLevelStep);
    r.Field("actionCompleted", &LevelLoader::actionCompleted);
    r.Field("actionGamePlayCompleted", &LevelLoader::actionGamePlayCompleted);
    r.Field("actionDisable", &LevelLoader::actionDisable);

    r.Op("ShowTalkText", &LevelLoader::ShowTalkText);
    r.Op("ShowWin", &LevelLoader::ShowWin);
    r.Op("DelayShowWin", &LevelLoader::DelayShowWin);
    r.Op("ShowLose", &LevelLoader::ShowLose);
    r.Op("DelayShowLose", &LevelLoader::DelayShowLose);
    r.Op("ShowActionLose", &LevelLoader::ShowActionLose);
    r.Op("AllowControll", &LevelLoader::AllowControll);
    r.Op("DontAllowControll", &LevelLoader::DontAllowControll);
    r.Op("CheckCompleted", &LevelLoader::CheckCompleted);
    r.Op("ActionGameplayCompleted", &LevelLoader::ActionGameplayCompleted);
    // SetReasonLose has two overloads, so each cast selects the one to register; both share one
    // operation name and differ in whether a reason is passed.
    r.Op("SetReasonLose", static_cast<void (LevelLoader::*)(VornToolKit::WordIDs)>(&LevelLoader::SetReasonLose));
    r.Op("SetReasonLose", static_cast<void (LevelLoader::*)()>(&LevelLoader::SetReasonLose));
    r.Op("ActionEnd", &LevelLoader::ActionEnd);
}

}  // namespace game
