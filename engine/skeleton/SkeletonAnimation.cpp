/*
 * Builds a Skeleton and its AnimationState from the same data and drives them. Awake loads the
 * named asset if there is one; code can instead call Initialize later. Each Update then advances
 * the state and applies it to the skeleton, in that order, so the slots show the new time.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void SkeletonAnimation::Awake() {
    if (!skeletonDataAsset.empty()) Initialize();
}

bool SkeletonAnimation::Initialize() {
    if (valid() && loadedAsset_ == skeletonDataAsset) return true;
    if (skeletonDataAsset.empty()) {
        log::Error("SkeletonAnimation on \"" + gameObject().Path() + "\" names no skeleton asset");
        return false;
    }
    auto data = SkeletonDataCache::Get(skeletonDataAsset);  // logs its own failure
    if (!data) return false;
    loadedAsset_ = skeletonDataAsset;
    return Initialize(std::move(data));
}

bool SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    if (!data) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    const std::string& skin = initialSkinName.empty() ? data->defaultSkin : initialSkinName;
    if (!skin.empty()) skeleton_->SetSkin(skin);
    // Runs after the skin is set, so that each slot picks up the skin's sprite.
    skeleton_->SetSlotsToSetupPose();
    if (!animationName.empty()) {
        const AnimationData* a = data->FindAnimation(animationName);
        // A missing animation is still passed on, with loop false, so that the state reports it.
        state_->SetAnimation(0, animationName, a && a->loop);  // logs a missing name
    }
    // Poses the slots at once, since they may be drawn before the first Update.
    state_->Apply(*skeleton_);
    return true;
}

void SkeletonAnimation::Update() {
    if (!valid()) return;
    state_->Update(Time::deltaTime());
    state_->Apply(*skeleton_);
}

}  // namespace engine
