#pragma once
// The bar over a level: intro text, countdown with its draining bar, step progress, hint badge
// and the back, hint and skip buttons. It runs the level's two end sequences: a win (tick mark,
// the optional interstitial, the win's bookkeeping, then the win popup) and a loss (lose mark,
// the optional interstitial, then the fail popup). Owned by the session controller; the level
// scene root switches it on for each attempt.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "toolkit/localization/WordIDs.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class PopupFailed;
class PopupHint;
class PopupMoreTime;
class PopupSettings;
class PopupSkipLevel;
class PopupWin;

class PopupIngame : public engine::Behaviour {
public:
    engine::Ref<PopupSettings> popupSettingsIngame;
    engine::Ref<PopupMoreTime> popupMoreTime;
    engine::Ref<PopupWin> popupWin;
    engine::Ref<PopupFailed> popupFailed;
    engine::Ref<PopupHint> popupHint;
    engine::Ref<PopupSkipLevel> popupSkipLevel;
    engine::Ref<engine::ui::Button> btnBack;
    engine::Ref<engine::ui::Button> btnHint;
    engine::Ref<engine::ui::Button> btnSkipLevel;
    engine::Ref<engine::ui::Image> objTickCompleted;
    engine::Ref<engine::ui::Image> objNoticeLose;
    static inline engine::Ref<PopupIngame> instance;
    engine::Ref<engine::ui::Text> textTimer;
    engine::Ref<engine::ui::Text> txtHint;
    engine::Ref<engine::ui::Text> txtLevelProgress;
    engine::Ref<VornToolKit::UILocalizationComponent> levelIntroText;
    engine::Ref<engine::ui::Image> imageProcess;
    engine::Ref<engine::ui::Image> levelProgressFill;
    int timeCount = 180;
    int duration = 180;
    engine::Ref<engine::GameObject> objdebugWin;
    engine::Ref<engine::GameObject> objDebugFail;
    engine::Ref<engine::ui::RectTransform> btnHintRect;
    engine::Ref<engine::ui::RectTransform> btnSkipRect;
    engine::Ref<engine::GameObject> levelProgress;
    engine::Ref<engine::GameObject> levelTimer;
    engine::Ref<engine::GameObject> mainButtons;

    void GetTextIntro(VornToolKit::WordIDs wordID);
    void CheckViewHint();
    void RefreshView(int levelTime);
    void StopView(int levelTime);
    void ReduceTimeCount();
    void UpdateLevelProgressView(float current, float total);
    void OnMoreTimeClick(std::function<void()> onDone);
    void ShowPopupSettingIngame();
    void ShowPopupHint();
    void ShowPopupSkipLevel();
    void ShowPopupWin();
    void ShowPopupFailed();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Input off, talk bubble, main and debug buttons hidden.
    void HideForEnd();
    // Shows the mark opaque at half size, plays its sound, grows it, holds it, fades it out,
    // then runs `then`.
    void PlayMark(engine::ui::Image& mark, bool win, std::function<void()> then);
    void FinishWin();
    void FinishFail();
};

}  // namespace game
