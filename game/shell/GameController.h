#pragma once
// The session controller of the game scene: owns the screens around the levels, moves the
// player between levels and the home menu through the level-loading screen, runs the two
// paid-by-advert skip flows, takes the finished level's screenshot and reports the level start,
// level end and funnel events. Survives every later scene load.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "toolkit/analytics/LevelTrackingNames.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupMenu;
class PopupIngame;
class PopupWin;
class PopupFailed;
class PopupSettings;
class PopupSkipLevel;
struct CheckRewardInLevel;

class GameController : public engine::Behaviour {
public:
    static inline engine::Ref<GameController> instance;
    static GameController* Instance() { return instance.get(); }

    // Size of the off-screen target of the level screenshot (0: the screen's).
    int targetTextureWidth = 0;
    int targetTextureHeight = 0;
    engine::Ref<engine::ui::Canvas> canvasMain;
    engine::Ref<PopupMenu> popupMenu;
    engine::Ref<PopupIngame> popupIngame;
    engine::Ref<PopupWin> popupWin;
    engine::Ref<PopupFailed> popupFailed;
    engine::Ref<PopupSettings> popupSettingsIngame;
    engine::Ref<PopupSkipLevel> popupSkipLevel;
    engine::Event<> actionShowPopup;
    engine::Event<> actionClosePopup;

    void ShowPopupMenu();
    void Retry();
    void LoadingToLevel();
    void PopupSkipLevelClick();
    void PopupSkipLevelFailClick();
    void FetchCamera();
    void CameraCapture(engine::Camera* camera, engine::ui::Image& image, const std::function<void()>& onDone);
    void PauseGame();
    void ResumeGame();
    void LogCustomLevelStart(int levelName, const std::string& level_id, VornToolKit::LevelTrackingMode levelMode,
                             int resourceAmount, int resourceAmountType2);
    void LogCustomLevelEnd(VornToolKit::LevelTrackingResult result, const std::string& level_id);
    void LogCheckRewardInLevel(const CheckRewardInLevel& record);

    void Awake() override;

private:
    // Time scale 1 and every level screen (fail, win, in-game bar, in-game settings) hidden.
    void HideLevelScreens();
    // The paid skip shared by both skip flows, once the reward is earned.
    void SkipLevelRewarded(VornToolKit::LevelTrackingResult result, bool fromFailPopup);

    // Closing a level record opens a fresh one, so the funnel event reports the result of the
    // level end logged last rather than the fresh record's empty one.
    std::int32_t lastEndResult_ = -1;
};

}  // namespace game
