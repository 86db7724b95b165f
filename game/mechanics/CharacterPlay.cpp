/*
 * Plays animations and switches skins on a skeleton that may not be initialized yet. PlayTrack is
 * the common entry: PlayThen starts its waiting routine only if PlayTrack returned an entry.
 */
#include "game/mechanics/CharacterPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

std::shared_ptr<engine::TrackEntry> PlayTrack(engine::SkeletonAnimation* skeleton,
                                              std::string_view animName, bool loop) {
    if (!skeleton) return nullptr;
    if (!skeleton->valid() && !skeleton->Initialize()) return nullptr;
    return skeleton->animationState()->SetAnimation(0, animName, loop);
}

namespace {

// Both arguments are taken by value, because the routine outlives the call that started it.
engine::Routine AwaitCompletion(std::shared_ptr<engine::TrackEntry> entry,
                                std::function<void()> done) {
    const engine::Signal signal = entry->completion();
    entry.reset();  // the signal outlives a replaced entry; holding the entry is not needed
    co_await engine::WaitFor(signal);
    if (done) done();
}

}  // namespace

void PlayThen(engine::Behaviour& owner, engine::SkeletonAnimation* skeleton,
              std::string_view animName, bool loop, std::function<void()> done) {
    auto entry = PlayTrack(skeleton, animName, loop);
    // A refused play drops `done` without calling it, so callers must not count on the callback.
    if (!entry) return;
    owner.StartCoroutine(AwaitCompletion(std::move(entry), std::move(done)));
}

void UpdateSkin(engine::SkeletonAnimation* skeleton, std::string_view skinName) {
    if (skinName.empty() || !skeleton) return;
    if (!skeleton->valid() && !skeleton->Initialize()) return;
    engine::Skeleton& s = *skeleton->skeleton();
    // An unknown skin returns before the reset, which leaves the current pose alone.
    if (!s.SetSkin(skinName)) return;
    s.SetSlotsToSetupPose();
    // Without this the setup pose would show until the animation is next applied.
    skeleton->animationState()->Apply(s);
}

engine::Vec3 WalkEnd(const engine::Component& walker, const engine::Transform* target) {
    if (target) return target->position();
    engine::log::Error(walker.gameObject().Path() + ": no target to walk to; the walk ends where it starts");
    return walker.transform().position();
}

void SetMeshOrder(engine::Component& on, int order) {
    // Only the order changes; an object without a mesh renderer is left as it is.
    if (auto* mesh = on.GetComponent<engine::MeshRenderer>()) mesh->sortingOrder = order;
}

}  // namespace game
