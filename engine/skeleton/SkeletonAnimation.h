#pragma once
// A skeletal character on a scene object: loads its skeleton asset, owns the Skeleton and its
// AnimationState, and advances them every Update on game time (so timeScale 0 holds them).
// Events and completions therefore fire in the Update phase; routines waiting on a completion
// resume in the same frame's routine phase.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonAnimation : public Behaviour {
public:
    // Scene fields.
    std::string skeletonDataAsset;  // asset name: assets/skeletons/<name>.json
    std::string initialSkinName;    // empty: the data's default skin
    std::string animationName;      // starting animation on track 0, looping as its data says

    void Awake() override;
    void Update() override;

    // Loads skeletonDataAsset, unless that asset is already loaded. False (logged) on failure.
    bool Initialize();
    // Uses data given by code; replaces any previous skeleton and state.
    bool Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_ != nullptr; }

    // Null until initialised.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() const { return state_.get(); }

private:
    std::string loadedAsset_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
