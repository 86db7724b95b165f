#pragma once
// A character that receives an object: the drop names its reaction ("2" for object 2) and its
// bubble line; a scene event then starts the reaction, and after `showBubbleTime` the character
// runs through a door to `target`. The door closes behind it only when `dog` and `womanCheck`
// are both inactive.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "toolkit/localization/WordIDs.h"

namespace engine {
class GameObject;
class PolygonCollider2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class CharacterSetup;
class DoorCheck;
class LevelAudio;

class KidAnimations : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> dog;
    engine::Ref<engine::GameObject> womanCheck;
    engine::Ref<engine::PolygonCollider2D> colliderDog;  // on while this character runs
    engine::Ref<DoorCheck> door;
    engine::Ref<VornToolKit::UILocalizationComponent>
        uiLocalizationComponent;  // bubble = grandparent
    float moveSpeed = 5;          // world units per second
    float showBubbleTime = 1.5f;  // reaction time before the run
    std::string nameAnimation;
    engine::Ref<CharacterSetup> setupGirlMain;  // celebrates when the level is complete
    engine::Ref<LevelAudio> levelAudio;         // for the reactions "2" and "3"
    bool isRunningDone = false;
    engine::SceneEvent actionCompleted;  // arrival
    engine::SceneEvent actionStartRun;

    // Taken from the same object when created.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    // Chooses the reaction; plays nothing yet.
    void GetAnim(int id, VornToolKit::WordIDs _wordIDs, bool isShowingText);
    void MoveToTarget();
    void PlayAnim(const std::string& animName);
    void PlayAnimNoLoop(const std::string& animName);
    void PlayStateSpin(const std::string& animName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;

  private:
    engine::Routine Run();
    void Arrived();
};

}  // namespace game
