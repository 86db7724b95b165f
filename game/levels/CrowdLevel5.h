#pragma once
// The group of level 5: a meal and nine people drawn as one skin composed from part skins;
// people turn old one by one and the meal can change.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class CrowdLevel5 : public engine::Behaviour {
  public:
    static constexpr int kPeople = 9;

    std::string Meal_C;  // the meal shown
    std::string Meal_Y;  // the other meal
    // The nine people as shown, and their old versions (part skin names).
    std::string Young1, Young2, Young3, Young4, Young5, Young6, Young7, Young8, Young9;
    std::string Old1, Old2, Old3, Old4, Old5, Old6, Old7, Old8, Old9;
    engine::SceneEvent actionCompleted;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    std::vector<std::string> SkinParts() const;
    void SetSkinItems();
    void MixSkin();
    void SetMeal();
    // Person `Old` (1 to 9) turns old; other values change nothing.
    void SetSkin(int Old);
    void UpdateKin(const std::string& _skinName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;
};

}  // namespace game
