#pragma once
// Plays animations of one skeleton on track 0 (the only track this runtime has). Update
// advances the current entry and fires its timed events and completions; Apply poses the
// skeleton and fires nothing, so it may run any number of times. No mixing: a new animation
// replaces the current one at once, and the replaced entry never completes.
//
// Completion: a looping entry completes at the end of every loop, a single play once at its
// end. An entry's completion() signal fires at its first completion, which is what "wait until
// the animation completes" means.
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationData& animation, bool loop)
        : data_(std::move(data)), animation_(&animation), loop_(loop) {}

    const AnimationData& animation() const { return *animation_; }
    bool loop() const { return loop_; }
    // Seconds played since the entry was set (state time scale applied).
    double trackTime() const { return trackTime_; }
    // Position within the animation: within the current loop, or held at the end of a single play.
    double animationTime() const;
    int completedLoops() const { return completions_; }
    // Fired once, at the first completion; a routine waits with co_await WaitFor(completion()).
    const Signal& completion() const { return completion_; }

    // Handlers receive the entry; capturing its shared_ptr in them would keep it alive forever.
    ::engine::Event<TrackEntry&> Complete;
    ::engine::Event<TrackEntry&, const EventData&> Event;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive
    const AnimationData* animation_;
    bool loop_;
    double trackTime_ = 0;
    double firedUpTo_ = -1;  // events and completions at or before this time have fired
    int completions_ = 0;
    Signal completion_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    // Replaces track 0's animation, starting at its beginning. Null (logged, naming the
    // animation and the asset) when the data has no such animation or the track is not 0.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;

    // Advances by delta × timeScale seconds, then fires what was passed, in time order:
    // each loop's events, then its completion. Handlers may set a new animation; the replaced
    // entry fires nothing more.
    void Update(float delta);
    // Poses the skeleton for the current entry (setup pose when there is none).
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    // Every entry's completions and events, after the entry's own handlers.
    ::engine::Event<TrackEntry&> Complete;
    ::engine::Event<TrackEntry&, const EventData&> Event;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<TrackEntry> current_;
};

}  // namespace engine
