// The level scene root's calls into the screens around it: the in-game bar, the banner, the
// rating prompts and the level's talk bubble.
#include "engine/ui/Button.h"
#include "game/mechanics/LevelTalk.h"
#include "game/popups/PopupIngame.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"
#include "toolkit/common/RateGameManager.h"

namespace game {

namespace {
// Looks the bar up afresh on each call and gives null when either the shell controller or its bar
// is absent. Callers test the pointer once and then skip their work, which lets a level scene run
// without the shell around it.
PopupIngame* Bar() {
    auto* shell = GameController::Instance();
    return shell ? shell->popupIngame.get() : nullptr;
}
// An empty reference is skipped, so a bar that lacks one of these parts still gets the others set.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}
}  // namespace

void LevelLoader::ShowIngameBar() {
    PopupIngame* bar = Bar();
    if (!bar) return;
    bar->gameObject().SetActive(true);
    // Process and Time each also count under TimeAndProcess, so that value turns on both parts.
    // The timer additionally needs UserData::LevelLimitTime(); with it false, a TimeAndProcess
    // level shows the progress part alone.
    const bool process =
        levelCondiations == LevelCondiations::Process || levelCondiations == LevelCondiations::TimeAndProcess;
    const bool time = levelCondiations == LevelCondiations::Time || levelCondiations == LevelCondiations::TimeAndProcess;
    Show(bar->levelProgress, process);
    Show(bar->levelTimer, time && UserData::LevelLimitTime());
    // The two debug objects appear just for a level whose condition is None; the other three
    // values hide them.
    Show(bar->objdebugWin, levelCondiations == LevelCondiations::None);
    Show(bar->objDebugFail, levelCondiations == LevelCondiations::None);
    if (auto* hint = bar->btnHint.get()) hint->gameObject().SetActive(hintType != HintType::NoHint);
    bar->GetTextIntro(WordIntro);
}

void LevelLoader::ShowBanner() { screens::ShowBanner(); }

void LevelLoader::ShowRatingPrompts(int level) {
    VornToolKit::APIRateGame::ShowNativeRatedWithCondition(level);
    VornToolKit::APIRateGame::ShowRatePopup(nullptr, level);
}

void LevelLoader::ShowProgress(int done, int total) {
    if (PopupIngame* bar = Bar()) bar->UpdateLevelProgressView(static_cast<float>(done), static_cast<float>(total));
}

// With no bar there is no win popup, and the call ends without effect.
void LevelLoader::DelayShowWin() {
    if (PopupIngame* bar = Bar()) bar->ShowPopupWin();
}

void LevelLoader::StartFailSequence() {
    if (PopupIngame* bar = Bar()) bar->ShowPopupFailed();
}

void LevelLoader::ShowTalkText(WordIDs wordID) {
    if (auto* talk = LevelTalk::instance.get()) talk->ShowTalkText(wordID);
}

}  // namespace game
