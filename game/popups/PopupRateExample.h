#pragma once
// The rating popup: five stars, a rate button that sends a good rating to the store page, and a
// not-now button. It pauses the level while it is up and shows the MREC advert.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/popups/AnimationPopup.h"
#include "toolkit/common/RateGameData.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupRateExample : public AnimationPopup {
public:
    std::string ratePosition = "level_start";
    engine::Ref<engine::ui::Button> btnRate;
    engine::Ref<engine::ui::Button> btnClose;
    std::vector<engine::Ref<engine::ui::Button>> listButtons;
    std::shared_ptr<engine::Sprite> sprtEnable;
    std::shared_ptr<engine::Sprite> sprtDisable;

    VornToolKit::RateOptions result = VornToolKit::RateOptions::NotNow;
    int ratedStar = 0;
    bool openUrl = false;
    bool isShowingMrec = false;
    bool isPaused = false;

    // Star `star` (1 to 5) chosen.
    void OnStarClick(int star);
    void OnRateClick();
    void OnNotNowClick();
    void OnNeverClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PauseLevel();
    void Close(VornToolKit::RateOptions answer);
    bool pausedByMe_ = false;
};

}  // namespace game
