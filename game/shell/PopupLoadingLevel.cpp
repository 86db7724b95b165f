/*
 * Covers the move into a level, or back to a popup, with a timed loading frame. LoadToLevel and
 * LoadToPopup share one course: refuse if a fill is running, show the frame, turn off the app-open
 * advert on pause, fill the bar, then undo all this and call onDone. A level load also starts its
 * scene in the background and holds it until the bar is full; if the scene failed, the player is
 * sent to the home menu instead. The filling_ flag guards the shared bar, and switchedOn_ records
 * whether the frame had to activate its own object.
 */
#include "game/shell/PopupLoadingLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/MainController.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SoundController.h"
#include "game/shell/UserData.h"

namespace game {

void PopupLoadingLevel::Awake() { instance = this; }

void PopupLoadingLevel::SetPercent(float fill) {
    // The cast cuts the fraction off, so a fill of 0.459 reads 45%.
    if (auto* text = txtLoading.get()) text->text = std::to_string(static_cast<int>(fill * 100)) + "%";
}

void PopupLoadingLevel::FillBar(std::function<void()> whenFull) {
    filling_ = true;
    auto* bar = loadingSlider.get();
    // With no bar the callback runs at once, inside the caller's own call, so LoadToLevel and
    // LoadToPopup have then finished the whole sequence before they return true.
    if (!bar) {
        filling_ = false;
        whenFull();
        return;
    }
    // Drops a tween still attached to the bar, so that two of them do not write the fill together.
    engine::Tweens::Kill(*bar);
    engine::DOFillAmount(*bar, 1.f, loadingTime)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([this] {
            if (auto* b = loadingSlider.get()) SetPercent(b->fillAmount);
        })
        .OnComplete([this, whenFull = std::move(whenFull)] {
            // Cleared before the callback so that whenFull may itself request another load without
            // being refused.
            filling_ = false;
            SetPercent(1);
            whenFull();
        });
}

void PopupLoadingLevel::ShowFrame(bool levelPart) {
    // Notes that the object was inactive, so HideFrame switches it off again; an object that was
    // already active is left active.
    if (!gameObject().activeSelf()) {
        switchedOn_ = true;
        gameObject().SetActive(true);
    }
    if (auto* f = frame.get()) f->SetActive(true);
    if (auto* bar = loadingSlider.get()) bar->fillAmount = 0;
    SetPercent(0);
    // The level part and the logo exclude each other: a level load shows the first, the way home
    // the second.
    if (auto* o = frameLeve.get()) o->SetActive(levelPart);
    if (auto* o = Logo.get()) o->SetActive(!levelPart);
}

void PopupLoadingLevel::HideFrame() {
    if (auto* f = frame.get()) f->SetActive(false);
    if (switchedOn_) {
        switchedOn_ = false;
        gameObject().SetActive(false);
    }
}

bool PopupLoadingLevel::LoadToLevel(std::function<void()> onDone) {
    // This check and the catalogue check come before any screen or advert is touched. A false
    // result therefore leaves everything as it was, and onDone is not called.
    if (filling_) {
        engine::log::Warning("PopupLoadingLevel: a level load was requested while one is running; refused");
        return false;
    }
    const GameData& data = GameData::Instance();
    const int selected = UserData::SelectedLevel();
    // Levels count from 1 while the list counts from 0: level 3 reads index 2. With 10 entries, a
    // selection of 0 or 11 gives an empty name instead of an access outside the list.
    const std::string name = selected >= 1 && selected <= static_cast<int>(data.ListLevelConfigs.size())
                                 ? data.ListLevelConfigs[static_cast<std::size_t>(selected - 1)]
                                 : std::string{};
    const LevelData* row = data.GetLevelData(name);
    if (!row) {
        engine::log::Error("PopupLoadingLevel: level " + std::to_string(selected) + " (\"" + name +
                           "\") is not in the level catalogue; nothing loaded");
        return false;
    }
    screens::ShowMrecAds();
    ShowFrame(true);
    // A scene that cannot be read is logged with its name by the scene manager; the current
    // scenes then stay and the bar still completes.
    asyncOperation = engine::SceneManager::Get().LoadSceneAsync(row->levelName);
    // The scene may load behind the frame but must not take over until the bar's callback allows
    // it.
    asyncOperation->allowSceneActivation = false;
    if (auto* icon = icLevel.get()) icon->sprite = engine::SpriteCache::Load(row->icon);
    screens::AllowAppOpenWhenAppPause(false);
    if (auto* heart = heartAnim.get()) {
        engine::Tweens::Kill(heart->transform());
        // Starting size of the heart, which later grows from 0.3 to 3 in half a second when the
        // bar is full.
        heart->transform().SetLocalScale(engine::Vec3{0.3f, 0.3f, 0.3f});
    }
    FillBar([this, onDone = std::move(onDone), scene = row->levelName] {
        // Failure is examined only when the bar is full, so even an unreadable scene keeps the
        // frame up for the whole loading time. This path skips onDone.
        if (asyncOperation && asyncOperation->failed()) {
            BackHomeAfterFailedLoad(scene);
            return;
        }
        if (auto* sound = SoundController::Instance()) sound->PlaySoundBG(sound->bg_ingame);
        screens::AllowAppOpenWhenAppPause(true);
        if (auto* heart = heartAnim.get()) {
            heart->SetActive(true);
            engine::DOScale(heart->transform(), 3.f, 0.5f)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true)
                .OnComplete([this] {
                    if (auto* h = heartAnim.get()) h->SetActive(false);
                });
        }
        screens::HideMrecAds();
        HideFrame();
        // The caller's work is done while the new scene is still held back; activation is allowed
        // only afterwards.
        if (onDone) onDone();
        if (asyncOperation) asyncOperation->allowSceneActivation = true;
    });
    return true;
}

// The level's scene could not be read: the player goes back to the list they came from, with
// nothing of their progress changed, instead of staying behind an empty screen.
void PopupLoadingLevel::BackHomeAfterFailedLoad(const std::string& scene) {
    engine::log::Error("PopupLoadingLevel: the level scene \"" + scene + "\" could not be loaded; back to the home menu");
    // Lets go of the failed operation so that no later code works on it.
    asyncOperation.reset();
    screens::HideMrecAds();
    // Undoes what LoadToLevel switched off, as the normal ending is not reached on this path.
    screens::AllowAppOpenWhenAppPause(true);
    HideFrame();
    // The run is no longer in a level, so the flag must not stay set for code that reads it from
    // the home menu.
    if (auto* main = MainController::Instance()) main->isInGamePlay = false;
    if (auto* sound = SoundController::Instance()) sound->PlaySoundBG(sound->bg_menu);
    if (auto* session = GameController::Instance()) {
        screens::Hide(session->popupIngame);
        screens::Show(session->popupMenu);
    }
}

bool PopupLoadingLevel::LoadToPopup(std::function<void()> onDone) {
    if (filling_) {
        engine::log::Warning("PopupLoadingLevel: the way home was requested while a load is running; refused");
        return false;
    }
    screens::ShowMrecAds();
    ShowFrame(false);
    screens::AllowAppOpenWhenAppPause(false);
    // No scene is loaded here, so the wait is purely the bar's time and there is no failure to
    // handle; what happens on arrival is left to onDone.
    FillBar([this, onDone = std::move(onDone)] {
        screens::HideMrecAds();
        screens::AllowAppOpenWhenAppPause(true);
        HideFrame();
        if (onDone) onDone();
    });
    return true;
}

// Only the timing and the scene references are listed. The running state, filling_ and
// switchedOn_, is left out.
VORN_REFLECT(PopupLoadingLevel) {
    r.Field("loadingTime", &PopupLoadingLevel::loadingTime);
    r.Field("loadingSlider", &PopupLoadingLevel::loadingSlider);
    r.Field("icLevel", &PopupLoadingLevel::icLevel);
    r.Field("txtLoading", &PopupLoadingLevel::txtLoading);
    r.Field("heartAnim", &PopupLoadingLevel::heartAnim);
    r.Field("frame", &PopupLoadingLevel::frame);
    r.Field("frameLeve", &PopupLoadingLevel::frameLeve);
    r.Field("Logo", &PopupLoadingLevel::Logo);
}

}  // namespace game
