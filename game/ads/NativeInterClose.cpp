/*
 * Holds back the close button of the native ad screen. OnEnable starts Countdown through Show;
 * when it ends, the group around the button appears, and a click leads through CloseClicked to the
 * ads facade, or straight to the screen when there is none. The coroutine shares stopCountdown
 * with Pause and UnPause and reads it each frame.
 */
#include "game/ads/NativeInterClose.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomNativeInter.h"
#include "game/ads/TeskMobileAdImplement.h"
#include "game/shell/MainController.h"

namespace game {

VORN_REFLECT(NativeInterClose) {
    r.Field("countDownText", &NativeInterClose::countDownText);
    r.Field("countDownObj", &NativeInterClose::countDownObj);
    r.Field("groupInfor", &NativeInterClose::groupInfor);
    r.Field("btnClose", &NativeInterClose::btnClose);
    r.Field("_countdown", &NativeInterClose::_countdown);
    r.Op("Show", &NativeInterClose::Show);
    r.Op("Pause", &NativeInterClose::Pause);
    r.Op("UnPause", &NativeInterClose::UnPause);
    r.Op("Reset", &NativeInterClose::Reset);
    r.Op("Stop", &NativeInterClose::Stop);
    r.Op("ShowPopupGroupInfor", &NativeInterClose::ShowPopupGroupInfor);
}

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}
// Gives the button's parent, so whatever shares that parent is shown and hidden with the button;
// null without a button or parent.
engine::GameObject* CloseGroup(const engine::Ref<engine::ui::Button>& button) {
    auto* b = button.get();
    auto* parent = b ? b->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void NativeInterClose::Awake() {
    if (auto* button = btnClose.get()) button->onClick.AddListener([this] { CloseClicked(); }, this);
}

void NativeInterClose::CloseClicked() {
    SetActive(countDownObj, false);
    if (auto* group = CloseGroup(btnClose)) group->SetActive(false);
    // Stamped before the hide, which runs the pending callback, so that callback already sees the
    // new time.
    if (auto* screen = CustomNativeInter::instance.get())
        screen->timeShowNativeInter = static_cast<float>(engine::Time::time());
    if (auto* main = MainController::Instance())
        if (auto* ads = main->adsController()) {
            // This closes the screen too, so falling through would close it and request an ad
            // twice.
            ads->HideNativeInter();
            return;
        }
    // Without the facade (no remote fetch yet) the screen still closes.
    if (auto* screen = CustomNativeInter::instance.get()) screen->HideNativeInter();
}

void NativeInterClose::OnEnable() { Show(); }

void NativeInterClose::Show() {
    isShowGroupInfor = false;
    stopCountdown = false;
    // Two running countdowns would each subtract and halve the time.
    if (_countdownCoroutine) StopCoroutine(_countdownCoroutine);
    _countdownCoroutine = StartCoroutine(Countdown());
}

engine::Routine NativeInterClose::Countdown() {
    co_await engine::WaitForSecondsRealtime(1);
    SetActive(countDownObj, true);
    while (_countdown > 0) {
        if (!stopCountdown) {
            // From 5 this takes about 250 unpaused frames, with groupInfor shown after about 100.
            // The text rounds up, so 4.98 reads 5 and 0 is shown only at the end. A countdown
            // already at zero skips the loop.
            _countdown -= 0.02f;
            if (auto* text = countDownText.get())
                text->text = std::to_string(static_cast<int>(std::ceil(std::max(_countdown, 0.f))));
            if (!isShowGroupInfor && _countdown <= 3) ShowPopupGroupInfor();
        }
        if (_countdown <= 0) break;
        co_await engine::NextFrame();
    }
    stopCountdown = true;
    _countdownCoroutine = {};
    SetActive(countDownObj, false);
    if (auto* group = CloseGroup(btnClose)) group->SetActive(true);
}

void NativeInterClose::ShowPopupGroupInfor() {
    isShowGroupInfor = true;
    SetActive(groupInfor, true);
}

void NativeInterClose::Stop() {
    // Keeps _countdown, so a later Show goes on from the remainder.
    if (_countdownCoroutine) StopCoroutine(_countdownCoroutine);
    _countdownCoroutine = {};
}

void NativeInterClose::OnDisable() { SetActive(groupInfor, false); }

}  // namespace game
