#pragma once
// The level-loading screen: every level is loaded behind it. LoadToLevel loads the selected
// level's scene in the background behind a timed bar and activates it when the bar is full;
// LoadToPopup shows the same screen with the logo and loads nothing (the way home). One load
// at a time: a request while the screen is filling is refused (logged).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AsyncOperation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupLoadingLevel : public engine::Behaviour {
public:
    float loadingTime = 2;
    engine::Ref<engine::ui::Image> loadingSlider;
    engine::Ref<engine::ui::Image> icLevel;
    engine::Ref<engine::ui::Text> txtLoading;
    engine::Ref<engine::GameObject> heartAnim;
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::GameObject> frameLeve;
    engine::Ref<engine::GameObject> Logo;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    static inline engine::Ref<PopupLoadingLevel> instance;

    // False (logged) when refused: a load is already running, or the level is not in the catalogue.
    bool LoadToLevel(std::function<void()> onDone);
    bool LoadToPopup(std::function<void()> onDone);
    bool isLoading() const { return filling_; }

    void Awake() override;

private:
    // The screen shows `frame`; a screen object built switched off is switched on with it and
    // off again afterwards.
    void ShowFrame(bool levelPart);
    void HideFrame();
    void BackHomeAfterFailedLoad(const std::string& scene);
    void FillBar(std::function<void()> whenFull);
    void SetPercent(float fill);

    bool filling_ = false;
    bool switchedOn_ = false;
};

}  // namespace game
