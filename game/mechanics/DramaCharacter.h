#pragma once
// A character of a dialogue level: seven mood animations named in the scene and a timed talk
// bubble. Disabling it stops its tweens, scheduled calls and pending waits.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "toolkit/localization/WordIDs.h"

namespace engine {
class SkeletonAnimation;
}

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class DramaCharacter : public engine::Behaviour {
  public:
    std::string Idle, Talk, Wrong, Right, Lose, Listen, Win;  // animation names
    // The bubble text; the bubble is its grandparent.
    engine::Ref<VornToolKit::UILocalizationComponent> uiLocalizationComponent;

    // Taken from the same object when created.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void PlayAnim(const std::string& animName);  // looping
    void PlayWin() { PlayAnim(Win); }
    void PlayListen() { PlayAnim(Listen); }
    // Once, then the callback when it completes.
    void PlayStateSpin(const std::string& animName, std::function<void()> _actionCompleted);
    // Shows the bubble with `contentTalk` while `Talk` loops for `showTime` game seconds, then
    // hides it and idles. The callbacks may be empty.
    void PlayTalk(VornToolKit::WordIDs contentTalk, float showTime,
                  std::function<void()> actionStartTalk, std::function<void()> actionTalkDone);

    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine TalkRoutine(float showTime, std::function<void()> actionTalkDone);
};

}  // namespace game
