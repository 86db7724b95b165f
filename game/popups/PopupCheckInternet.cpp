/*
 * Watches the connection from Update and moves between idle, warning and re-check.
 * isCheckingInternet stays true from the loss until a re-check succeeds, while isChecking covers
 * one re-check. Update opens the warning, btnOk leads to ShowLoading, and the Recheck coroutine
 * either resumes the level or brings the warning back.
 */
#include "game/popups/PopupCheckInternet.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/shell/MainController.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"
#include "toolkit/common/VornCommon.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}
}  // namespace

void PopupCheckInternet::Awake() {
    AnimationPopup::Awake();
    // Hides the two panels but not this object, which must stay active for Update to keep
    // watching.
    ReFresh();
    if (auto* b = btnOk.get()) b->onClick.AddListener([this] { ShowLoading(); });
}

void PopupCheckInternet::ReFresh() {
    Show(contentPopup, false);
    Show(contentLoading, false);
}

void PopupCheckInternet::Update() {
    // Either flag ends the poll early, so one loss opens the warning and pauses once, not on every
    // frame.
    if (isChecking || isCheckingInternet || UserData::OfflinePlay()) return;
    auto* main = MainController::Instance();
    if (!main || !main->isInGamePlay || !main->isLoadingDone) return;
    if (VornToolKit::VornCommon::IsInternetAvailability()) return;
    isCheckingInternet = true;
    Show(contentPopup, true);
    PauseGame();
    screens::HideMrecAds();
}

void PopupCheckInternet::ShowLoading() {
    isChecking = true;
    Show(contentPopup, false);
    Show(contentLoading, true);
    // Requested before the wait, which gives the check timeOutCheck seconds, 2.5 by default,
    // before its result is read.
    VornToolKit::VornCommon::ForceCheckInternetConnection();
    StartCoroutine(Recheck());
}

engine::Routine PopupCheckInternet::Recheck() {
    // The time scale is 0 during the pause, so a wait on scaled time would never end.
    co_await engine::WaitForSecondsRealtime(timeOutCheck);
    if (VornToolKit::VornCommon::IsInternetAvailability()) {
        isCheckingInternet = false;
        ResumeGame();
        ReFresh();
    } else {
        // isCheckingInternet and the pause are left as they are; the player has to press the
        // button again for another try.
        Show(contentPopup, true);
        Show(contentLoading, false);
    }
    isChecking = false;
}

void PopupCheckInternet::PauseGame() { engine::Time::SetTimeScale(0); }

void PopupCheckInternet::ResumeGame() { engine::Time::SetTimeScale(1); }

VORN_REFLECT(PopupCheckInternet) {
    r.Base<AnimationPopup>();
    r.Field("timeOutCheck", &PopupCheckInternet::timeOutCheck);
    r.Field("contentPopup", &PopupCheckInternet::contentPopup);
    r.Field("contentLoading", &PopupCheckInternet::contentLoading);
    r.Field("btnOk", &PopupCheckInternet::btnOk);
    r.Op("ReFresh", &PopupCheckInternet::ReFresh);
    r.Op("ShowLoading", &PopupCheckInternet::ShowLoading);
    r.Op("PauseGame", &PopupCheckInternet::PauseGame);
    r.Op("ResumeGame", &PopupCheckInternet::ResumeGame);
}

}  // namespace game
