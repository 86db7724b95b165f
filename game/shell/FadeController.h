#pragma once
// The full-screen cover shown while the toolkit prepares an advert: the panel fades in on real
// time, then a white flash fades out and the cover goes away.
#include <functional>

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game {

class FadeController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> fadingImage;
    static inline engine::Ref<FadeController> instance;
    static constexpr float duration = 0.5f;
    engine::Ref<engine::ui::CanvasGroup> fadePanel;
    float fadeInAmount = 0;
    float fadeOutAmount = 1;
    float _timeFading = 1;
    std::function<void()> _actionFadeOutComplete;
    std::function<void()> _actionFade;

    void ShowFadeLoading(std::function<void()> action);
    void HideFadeLoading();

    void Awake() override;
    void Start() override;
};

}  // namespace game
