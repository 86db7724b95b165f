/*
 * Advances one current entry through its animation and turns the elapsed time into events,
 * completions and slot poses. Update collects what lies between the last fired time and the new
 * one, then calls the handlers, which may replace the entry meanwhile. Apply reads the same track
 * time but changes only the skeleton.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// Frame times are floats summed into doubles; a tick of slack keeps "at 0.5 s" on the frame that
// reaches 0.5 s. What is passed is remembered including the slack, so nothing fires twice.
constexpr double kSlack = 1e-6;

struct Firing {
    const EventData* event;  // null: a completion
};

}  // namespace

double TrackEntry::animationTime() const {
    const double d = animation_->duration;
    if (d <= 0) return 0;
    return loop_ ? std::fmod(trackTime_, d) : std::min(trackTime_, d);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    const AnimationData* animation = data_->FindAnimation(animationName);
    if (!animation || trackIndex != 0) {
        log::Error(data_->Describe() + (animation ? " supports track 0 only, not track " + std::to_string(trackIndex)
                                                  : " has no animation \"" + std::string(animationName) + "\""));
        return nullptr;
    }
    current_ = std::make_shared<TrackEntry>(data_, *animation, loop);
    return current_;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    return trackIndex == 0 ? current_ : nullptr;
}

void AnimationState::Update(float delta) {
    if (!current_) return;
    // Own reference: a handler may replace current_, and the entry must outlive the rest of this
    // call.
    std::shared_ptr<TrackEntry> entry = current_;
    const double step = std::max(0.0, static_cast<double>(delta) * timeScale);
    entry->trackTime_ += step;
    const double from = entry->firedUpTo_;
    const double to = entry->trackTime_ + kSlack;
    // Stored before any handler runs. It starts at -1, so an event at time 0 fires in the first
    // update, and is positive from then on, which is how a zero-length single play is known to
    // have completed.
    entry->firedUpTo_ = to;

    const AnimationData& anim = *entry->animation_;
    const double d = anim.duration;
    std::vector<Firing> due;
    auto passed = [&](double t) { return from < t && t <= to; };
    if (d <= 0) {
        // A zero-length animation plays in no time: a single play completes once, a loop every update.
        if (entry->loop_ || from < 0) {
            for (const EventData& e : anim.events) due.push_back({&e});
            due.push_back({nullptr});
        }
    } else {
        // For a 1 s loop with from 0.9 and to 2.3, k runs from 0 to 2: the end of the first loop,
        // the whole second, and the third's events up to 0.3. A single play looks at loop 0 only.
        const long first = static_cast<long>(std::floor(std::max(from, 0.0) / d));
        const long last = entry->loop_ ? static_cast<long>(std::floor(to / d)) : 0;
        for (long k = first; k <= last; ++k) {
            const double start = static_cast<double>(k) * d;
            for (const EventData& e : anim.events)
                if (passed(start + e.time)) due.push_back({&e});
            if (passed(start + d)) due.push_back({nullptr});
        }
    }

    for (const Firing& f : due) {
        if (current_ != entry) return;  // replaced by a handler
        if (f.event) {
            entry->Event.Invoke(*entry, *f.event);
            Event.Invoke(*entry, *f.event);
        } else {
            // Counted before the handlers run, so completedLoops() already includes this loop.
            if (entry->completions_++ == 0) entry->completion_.Fire();
            entry->Complete.Invoke(*entry);
            Complete.Invoke(*entry);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    auto& slots = skeleton.slots();
    // Cleared first, so slots the motion does not name return to the setup pose.
    for (Slot& s : slots) s.pose = {};
    if (!current_) return;
    const AnimationData& anim = current_->animation();
    const Motion& motion = anim.motion;
    if (motion.kind == MotionKind::Still) return;
    // A 2 s loop at track time 5 has animationTime 1 and so phase 0.5.
    const double phase = anim.duration > 0 ? current_->animationTime() / anim.duration : 0;
    const Pose pose = EvaluateMotion(motion, phase);
    if (motion.slots.empty()) {
        for (Slot& s : slots) s.pose = pose;
    } else {
        for (int index : motion.slots)
            if (index >= 0 && static_cast<std::size_t>(index) < slots.size()) slots[index].pose = pose;
    }
}

}  // namespace engine
