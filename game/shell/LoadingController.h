#pragma once
// The boot scene's loader: loads the game scene in the background behind a timed progress bar,
// may wait for an app-open advert once the bar is full, then lets the game scene replace the
// boot scene.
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

class LoadingController : public engine::Behaviour {
public:
    static inline engine::Ref<LoadingController> instance;

    float loadingTime = 7;
    engine::Ref<engine::ui::Image> loadingSlider;
    engine::Ref<engine::ui::Text> txtLoading;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    engine::Ref<engine::GameObject> objLoading;
    engine::Ref<engine::GameObject> objWaitData;
    engine::Ref<engine::GameObject> popupAskAge;

    // Finishes the boot; harmless to repeat (the age gate calls it too).
    void ActionActiveScene();

    void Awake() override;
    void Start() override;

private:
    void BarFull();
    void LoadCompleted();
};

}  // namespace game
