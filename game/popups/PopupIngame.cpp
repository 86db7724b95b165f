/*
 * Keeps the level's countdown, progress and hint displays current and turns the end of an attempt
 * into a result popup. Enabling the bar loads the level's time and, if time limits are on, starts
 * a repeating tick that opens the more-time popup at zero. ShowPopupWin and ShowPopupFailed share
 * one path: HideForEnd, PlayMark, an interstitial if the policy wants one, then the matching
 * Finish method, which switches the bar off. Each step starts the next by callback. A win is
 * recorded here, whereas a loss is logged by PopupFailed when it opens.
 */
#include "game/popups/PopupIngame.h"

#include <cmath>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "game/mechanics/LevelTalk.h"
#include "game/popups/EndOfLevelPolicy.h"
#include "game/popups/PopupFailed.h"
#include "game/popups/PopupHint.h"
#include "game/popups/PopupMoreTime.h"
#include "game/popups/PopupSettings.h"
#include "game/popups/PopupSkipLevel.h"
#include "game/popups/PopupWin.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/MainController.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SoundController.h"
#include "game/shell/UserData.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

namespace {

constexpr const char* kCountdown = "ReduceTimeCount";
// A mark grows, holds and fades for 0.5 + 1 + 0.5 = 2 in total before the end sequence goes on.
constexpr float kMarkGrow = 0.5f, kMarkHold = 1.f, kMarkFade = 0.5f;
constexpr float kButtonYSquare = 220, kButtonYTall = 260;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}
template <class C>
void ShowOwner(const engine::Ref<C>& component, bool on) {
    if (auto* c = component.get()) c->gameObject().SetActive(on);
}

// "12" for whole numbers, "2.5" otherwise.
std::string Number(float v) {
    if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    // std::to_string gives six decimals: 2.5 becomes "2.500000", whose last non-zero digit is at
    // index 2, so everything from index 3 on is cut.
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

void SetButtonY(const engine::Ref<engine::ui::RectTransform>& rect, float y) {
    if (auto* r = rect.get()) r->SetAnchoredPosition({r->GetAnchoredPosition().x, y});
}

}  // namespace

void PopupIngame::Awake() {
    instance = this;
    if (auto* b = btnBack.get()) b->onClick.AddListener([this] { ShowPopupSettingIngame(); });
    if (auto* b = btnHint.get()) b->onClick.AddListener([this] { ShowPopupHint(); });
    if (auto* b = btnSkipLevel.get()) b->onClick.AddListener([this] { ShowPopupSkipLevel(); });
    auto* main = MainController::Instance();
    // A missing main controller counts as not square and gives 260.
    const float y = main && main->aspectRatio == 1 ? kButtonYSquare : kButtonYTall;
    SetButtonY(btnHintRect, y);
    SetButtonY(btnSkipRect, y);
}

void PopupIngame::OnEnable() {
    if (auto* bar = imageProcess.get()) bar->fillAmount = 1;
    Show(mainButtons, true);
    CheckViewHint();
    // RefreshView returns early when LevelLimitTime is off, so old ticks are cancelled here and
    // not left to it.
    CancelInvoke();
    const auto& data = GameData::Instance();
    const auto* row = data.GetLevelData(data.GetLevelName());
    RefreshView(row ? row->levelTimer : LevelData{}.levelTimer);
    auto* root = LevelLoader::instance.get();
    UpdateLevelProgressView(0, root ? static_cast<float>(root->ListLevelStep.size()) : 0.f);
}

void PopupIngame::OnDisable() { CancelInvoke(kCountdown); }

// PopupHint also calls this after spending a credit, since nothing here watches the count. The
// badge is the label's parent object, so at 0 credits the number disappears with it.
void PopupIngame::CheckViewHint() {
    auto* label = txtHint.get();
    if (!label) return;
    const int hints = UserData::Hint();
    if (auto* badge = label->transform().parent()) badge->gameObject().SetActive(hints > 0);
    label->text = std::to_string(hints);
}

// Starts the countdown at levelTime, but while LevelLimitTime is off it changes neither the label
// nor the stored time. StopView runs first, so a second call replaces the running tick; two ticks
// together would count down twice as fast.
void PopupIngame::RefreshView(int levelTime) {
    if (!UserData::LevelLimitTime()) return;
    StopView(levelTime);
    InvokeRepeating(kCountdown, [this] { ReduceTimeCount(); }, 1, 1);
}

// Sets the clock without starting it. timeCount and duration get the same value, so a full bar
// stands for the latest time given. The bar itself moves at the next tick.
void PopupIngame::StopView(int levelTime) {
    CancelInvoke();
    timeCount = duration = levelTime;
    if (auto* t = textTimer.get()) t->text = std::to_string(levelTime);
}

void PopupIngame::ReduceTimeCount() {
    // The repeating tick is not cancelled at zero; this guard keeps later ticks from opening the
    // more-time popup again.
    if (timeCount <= 0) return;
    --timeCount;
    // With 180 given, the first tick sets 179 / 180. The cast avoids integer division, which would
    // give 0.
    if (auto* bar = imageProcess.get()) bar->fillAmount = duration > 0 ? static_cast<float>(timeCount) / duration : 0;
    if (auto* t = textTimer.get()) t->text = std::to_string(timeCount);
    if (timeCount == 0) ShowOwner(popupMoreTime, true);
}

// For example, 1 of 4 steps gives a fill of 0.25 and the text "1/4".
void PopupIngame::UpdateLevelProgressView(float current, float total) {
    // A level without steps shows 0/0 with an empty bar.
    if (auto* fill = levelProgressFill.get()) fill->fillAmount = total > 0 ? current / total : 0;
    if (auto* t = txtLevelProgress.get()) t->text = Number(current) + "/" + Number(total);
}

void PopupIngame::GetTextIntro(VornToolKit::WordIDs wordID) {
    if (auto* intro = levelIntroText.get()) {
        intro->wordID = wordID;
        intro->Refresh();
    }
}

void PopupIngame::OnMoreTimeClick(std::function<void()> onDone) {
    screens::ShowRewardedVideo("more_time", [this, onDone = std::move(onDone)] {
        // Runs before the clock restarts, so PopupMoreTime clears the failure reason and begins
        // closing first.
        if (onDone) onDone();
        CancelInvoke();
        // From a clock at 0 this gives 60, and duration becomes 60 too, so the next tick sets the
        // bar to 59 / 60.
        RefreshView(timeCount + 60);
    });
}

void PopupIngame::ShowPopupSettingIngame() { ShowOwner(popupSettingsIngame, true); }

void PopupIngame::ShowPopupHint() { ShowOwner(popupHint, true); }

void PopupIngame::ShowPopupSkipLevel() {
    ShowOwner(popupSkipLevel, true);
    if (auto* root = LevelLoader::instance.get()) ++root->checkRewardInLevel.level_next_click;
}

// Leaves the countdown running; it stops in the bar's OnDisable. A time-out can therefore still
// arrive after a win, a case PopupMoreTime checks for.
void PopupIngame::HideForEnd() {
    if (auto* root = LevelLoader::instance.get()) root->allowControll = false;
    if (auto* talk = LevelTalk::instance.get()) talk->DeactiveTextTalk();
    Show(mainButtons, false);
    Show(objdebugWin, false);
    Show(objDebugFail, false);
}

void PopupIngame::PlayMark(engine::ui::Image& mark, bool win, std::function<void()> then) {
    // The scale tween sits on the transform and the fade on the image, so both are killed; a
    // leftover fade would fight the alpha set below.
    engine::Tweens::Kill(mark);
    engine::Tweens::Kill(mark.transform());
    mark.gameObject().SetActive(true);
    mark.color.a = 1;
    mark.transform().SetLocalScale(engine::Vec3::one() * 0.5f);
    if (auto* sound = SoundController::Instance()) sound->PlaySound(win ? sound->sfx_tick : sound->sfx_notice_lose);
    engine::Ref<engine::ui::Image> markRef = &mark;
    engine::DOScale(mark.transform(), engine::Vec3::one(), kMarkGrow)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([markRef, then = std::move(then)] {
            // If the Ref comes back null once the growth ends, neither the fade nor `then` runs.
            auto* m = markRef.get();
            if (!m) return;
            engine::DOFade(*m, 0.f, kMarkFade).SetEase(engine::Ease::Linear).SetUpdate(true).SetDelay(kMarkHold).OnComplete(then);
        });
}

void PopupIngame::ShowPopupWin() {
    HideForEnd();
    auto then = [this] {
        if (endpolicy::InterstitialAtEnd())
            screens::ShowInterstitial("level_completed", [this] { FinishWin(); });
        else
            FinishWin();
    };
    if (auto* mark = objTickCompleted.get())
        PlayMark(*mark, true, then);
    else
        then();
}

void PopupIngame::FinishWin() {
    if (auto* main = MainController::Instance()) {
        ++main->countLevelCompleted;
        ++main->countLevelNativeHome;
        ++main->countLevelNativeWin;
    }
    // Must come before SelectedLevel is raised, or the wrong level would be marked: after winning
    // level 7, 7 gets the state and then 8 is selected. The win popup below opens with 8 already
    // selected.
    UserData::SetLevelState(LevelState::LevelPlayedYet, UserData::SelectedLevel(), true);
    if (auto* session = GameController::Instance()) {
        session->LogCustomLevelEnd(VornToolKit::LevelTrackingResult::win_level, GameData::Instance().GetLevelName());
        if (auto* root = LevelLoader::instance.get()) session->LogCheckRewardInLevel(root->checkRewardInLevel);
    }
    UserData::SelectedLevel(UserData::SelectedLevel() + 1);
    ShowOwner(popupWin, true);
    ShowOwner(objTickCompleted, false);
    gameObject().SetActive(false);
}

void PopupIngame::ShowPopupFailed() {
    HideForEnd();
    auto then = [this] {
        if (endpolicy::InterstitialAtEnd())
            screens::ShowInterstitial("level_failed", [this] { FinishFail(); });
        else
            FinishFail();
    };
    if (auto* mark = objNoticeLose.get())
        PlayMark(*mark, false, then);
    else
        then();
}

void PopupIngame::FinishFail() {
    // A second call, which turns input and buttons off again if anything switched them on during
    // the mark or the advert.
    HideForEnd();
    gameObject().SetActive(false);
    ShowOwner(popupFailed, true);
}

// The strings are separate from the C++ names, so renaming a member leaves its registered name as
// it was.
VORN_REFLECT(PopupIngame) {
    r.Field("popupSettingsIngame", &PopupIngame::popupSettingsIngame);
    r.Field("popupMoreTime", &PopupIngame::popupMoreTime);
    r.Field("popupWin", &PopupIngame::popupWin);
    r.Field("popupFailed", &PopupIngame::popupFailed);
    r.Field("popupHint", &PopupIngame::popupHint);
    r.Field("popupSkipLevel", &PopupIngame::popupSkipLevel);
    r.Field("btnBack", &PopupIngame::btnBack);
    r.Field("btnHint", &PopupIngame::btnHint);
    r.Field("btnSkipLevel", &PopupIngame::btnSkipLevel);
    r.Field("objTickCompleted", &PopupIngame::objTickCompleted);
    r.Field("objNoticeLose", &PopupIngame::objNoticeLose);
    r.Field("textTimer", &PopupIngame::textTimer);
    r.Field("txtHint", &PopupIngame::txtHint);
    r.Field("txtLevelProgress", &PopupIngame::txtLevelProgress);
    r.Field("levelIntroText", &PopupIngame::levelIntroText);
    r.Field("imageProcess", &PopupIngame::imageProcess);
    r.Field("levelProgressFill", &PopupIngame::levelProgressFill);
    r.Field("timeCount", &PopupIngame::timeCount);
    r.Field("duration", &PopupIngame::duration);
    r.Field("objdebugWin", &PopupIngame::objdebugWin);
    r.Field("objDebugFail", &PopupIngame::objDebugFail);
    r.Field("btnHintRect", &PopupIngame::btnHintRect);
    r.Field("btnSkipRect", &PopupIngame::btnSkipRect);
    r.Field("levelProgress", &PopupIngame::levelProgress);
    r.Field("levelTimer", &PopupIngame::levelTimer);
    r.Field("mainButtons", &PopupIngame::mainButtons);
    r.Op("ShowPopupSettingIngame", &PopupIngame::ShowPopupSettingIngame);
    r.Op("ShowPopupHint", &PopupIngame::ShowPopupHint);
    r.Op("ShowPopupSkipLevel", &PopupIngame::ShowPopupSkipLevel);
    r.Op("ShowPopupWin", &PopupIngame::ShowPopupWin);
    r.Op("ShowPopupFailed", &PopupIngame::ShowPopupFailed);
    r.Op("CheckViewHint", &PopupIngame::CheckViewHint);
}

}  // namespace game
