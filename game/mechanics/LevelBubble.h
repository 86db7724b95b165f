#pragma once
// A self-contained bubble: each time its object is activated it shows `wordIDs` for `showTime`
// game seconds (the voice line's length when `levelAudio` is set, even with sound off) and
// locks the listed drag objects meanwhile, then hides itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "toolkit/localization/WordIDs.h"

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class DragDrop;
class DragDropCollision;
class LevelAudio;

class LevelBubble : public engine::Behaviour {
  public:
    VornToolKit::WordIDs wordIDs = VornToolKit::WordIDs::IDNONE;
    engine::Ref<VornToolKit::UILocalizationComponent> uiLocalizationComponent;
    float showTime = 2;
    engine::Ref<LevelAudio> levelAudio;
    std::vector<engine::Ref<DragDrop>> dragDrops;
    std::vector<engine::Ref<DragDropCollision>> dragDropCollisions;
    engine::SceneEvent actionStartShow;
    engine::SceneEvent actionEndShow;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Lock(bool locked);
    engine::Routine Show();
    bool locked_ = false;
};

}  // namespace game
