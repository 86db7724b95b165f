#pragma once
// Track-0 playback shared by every character driver: play a named animation (replacing what
// plays), wait for its first completion, switch a whole skin. Names are not checked here: a
// name the skeleton lacks is the runtime's failure (logged by it), and no completion follows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
class Transform;
}  // namespace engine

namespace game {

// Null without a skeleton or when the runtime refused the name.
std::shared_ptr<engine::TrackEntry> PlayTrack(engine::SkeletonAnimation* skeleton,
                                              std::string_view animName, bool loop);

// Plays, then calls `done` at the entry's first completion (end of the first loop when looping).
// The wait is a routine of `owner`, so stopping the owner's routines cancels the callback.
void PlayThen(engine::Behaviour& owner, engine::SkeletonAnimation* skeleton,
              std::string_view animName, bool loop, std::function<void()> done);

// The whole skeleton to one named skin, slots back to the setup pose, the current animation
// re-applied at once. Ignored for an empty name.
void UpdateSkin(engine::SkeletonAnimation* skeleton, std::string_view skinName);

// Where a character walks to: the target's world position. Without a target (logged, naming the
// walker) it is where the walker stands, so the walk ends at once and the level goes on.
engine::Vec3 WalkEnd(const engine::Component& walker, const engine::Transform* target);

// Sorting order of the object's mesh renderer, when it has one.
void SetMeshOrder(engine::Component& on, int order);

}  // namespace game
