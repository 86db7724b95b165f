#pragma once
// Turns watched rewarded adverts into hints: every five videos the claim button gives one hint,
// with a hint icon flying to the hint counter.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class PopupReward : public AnimationPopup {
public:
    static constexpr int kVideosPerHint = 5;

    engine::Ref<engine::ui::Text> txtRewardNow;
    engine::Ref<engine::ui::Text> txtRewardTitle;
    engine::Ref<engine::ui::Text> txtAmountHint;
    engine::Ref<engine::ui::Image> sliderProgress;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::GameObject> TargetHint;
    engine::Vec2 OriginHint;
    engine::Ref<engine::GameObject> nativeHome;

    void CheckReward();
    void UpdateViewHint();
    void Claim();
    void Debug();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
