#pragma once
// Level 55: a girl climbs a wall on the tools the player gives her. The right last tool makes
// her drop safely (the man catches her, vases fall); a wrong tool ends in the knife scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class CharacterSetup;

class Level55_Girl : public engine::Behaviour {
  public:
    std::string Idle1, Idle2, Fall, Climb, Hang;  // animation names
    float delayTime = 0;
    float delayEnd = 0;
    float timeFadeTime = 0.5f;
    float climbDuration = 1;
    engine::Ref<engine::SpriteRenderer> spriteRendererBG, knife1, knife2;
    engine::Ref<engine::Transform> girlMove;  // the climbing figure
    engine::Ref<engine::Transform> firstPos, girlFallPos, Vase1, Vase2, Vase1Target, Vase2Target;
    std::vector<engine::Ref<engine::Transform>> ListTarget;     // climbing points, in order
    std::vector<engine::Ref<engine::SpriteRenderer>> ListTool;  // one per climbing point
    int count = 0;
    bool isCompleted = false;
    engine::Ref<CharacterSetup> manCharacter;
    engine::SceneEvent actionCompleted;
    engine::SceneEvent actionFail;

    // Taken from the same object when created, else from girlMove's.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void GirlMove(std::shared_ptr<engine::Sprite> _sprite);
    void GirlMoveLose(std::shared_ptr<engine::Sprite> _sprite);
    void PlayGirlFall();
    void SetGirlFallPos();
    void VaseFall();
    void ActionEnd();
    void DelayEnd() { actionFail.Invoke(); }
    void PlayAnim(const std::string& animName);  // looping, unless isCompleted
    void PlayAnimNoCheck(const std::string& animName);
    void UpdateKin(const std::string& _skinName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;
    void OnDisable() override;

  private:
    // Shows the tool, climbs to the next point and calls `arrived` there.
    void ClimbWith(std::shared_ptr<engine::Sprite> sprite, std::function<void()> arrived);
    void ManCatches();
};

}  // namespace game
