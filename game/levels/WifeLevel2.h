#pragma once
// The wife of level 2, whose look is a skin composed from part skins (arm, body, face, hair,
// leg hair, acne, bruise, thigh) and rebuilt after every change. The face and the thigh reach
// a final state after which they no longer change; a removed bruise never returns.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class WifeLevel2 : public engine::Behaviour {
  public:
    std::string Arm, Body, Face, Hair, OtherLegHair1, OtherLegHair2, OtherAcness, OtherHit,
        Thigh;  // part skins
    bool isHaveLegHair = true;
    bool isHaveAcness = true;
    bool isHaveHit = true;
    bool isFaceEnd = false;
    bool isHitDone = false;
    bool isThighDone = false;
    engine::SceneEvent actionCompleted;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    static constexpr const char* kLastFace = "Face/Face04";
    static constexpr const char* kLastThigh = "Thigh/thigh03";

    // The part skins in composition order, from the names and flags.
    std::vector<std::string> SkinParts() const;
    void SetSkinItems();
    void MixSkin();
    void SetArm(const std::string& arm);
    void SetBody(const std::string& body);
    void SetFace(const std::string& face);
    void SetHair(const std::string& hair);
    void SetThigh(const std::string& thigh);
    void SetNoLegHair();
    void SetNoAcness();
    void SetNoHit();
    void SetHaveHit();
    void UpdateKin(const std::string& _skinName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;
};

// Composes `parts` into a skin "custom", makes it the skeleton's and resets the slots to the
// setup pose (the animation state is not re-applied). Logged and unchanged when a part is missing.
void ApplyComposedSkin(engine::SkeletonAnimation* skeleton, const std::vector<std::string>& parts);

}  // namespace game
