#pragma once
// The level's single narration bubble: a new line replaces the current one at once and stays
// for the full `showTime` of game time.
#include "engine/core/Component.h"
#include "toolkit/localization/WordIDs.h"

namespace engine {
class GameObject;
}

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class LevelTalk : public engine::Behaviour {
  public:
    // The last one created.
    static inline engine::Ref<LevelTalk> instance;

    engine::Ref<engine::GameObject> Frame;
    engine::Ref<VornToolKit::UILocalizationComponent> uiLocalizationComponent;
    float showTime = 2;

    void ShowTalkText(VornToolKit::WordIDs _wordIDs);
    void DeactiveTextTalk();

    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine Display();
    engine::RoutineHandle display_;
};

}  // namespace game
