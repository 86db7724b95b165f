#pragma once
// Internal to engine/tween: the pooled tween records and the frame update behind Tween,
// Sequence and the DO helpers. Other folders use Tween.h.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Path.h"
#include "engine/tween/Shake.h"
#include "engine/tween/Tween.h"

namespace engine {
class World;
}

namespace engine::detail {

enum class TweenKind : std::uint8_t { Value, Path, Shake, Sequence };

// Per tween, what the general frame path reads and writes.
struct TweenHot {
    TweenValue from, to;  // value tweens; a shake keeps its origin in `from`
    Setter set;           // empty while in the compact loop, which holds it
    // Seconds counted since it was created, or since its slot in its sequence began.
    double elapsed = 0;
    double total = 0;  // duration x loops; infinite when looping forever
    double rate = 0;   // 1 / duration (0 for none): the frame loop multiplies, never divides
    std::int64_t createdFrame = 0;
    ObjectId target;
    std::uint32_t generation = 1;
    std::int32_t run = -1;  // its place in the compact loop, or -1
    float duration = 0;
    float delay = 0;
    std::int32_t loops = 1;  // -1: forever
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    TweenKind kind = TweenKind::Value;
    bool alive = false;
    bool started = false;
    bool completed = false;  // a finished tween of a running sequence stays alive until it ends
    bool nested = false;     // played by its sequence, not by the frame loop
    bool unscaled = false;
    bool hasUpdate = false;
    bool finishing = false;  // Kill(complete) is taking it to its end
    bool listed = false;     // on the active list
};

// A started value tween in the middle of its run, without an update callback: the compact loop
// steps these from dense arrays (this record, its ends, its setter) and hands each back to the
// general path before its end, or when anything about it is changed.
struct TweenRun {
    double play = 0;  // seconds played since its delay
    double rate = 0;  // 1 / duration, as the general path has it
    float duration = 0;
    float end = 0;    // play from which the general path takes over (just before the end)
    static constexpr std::uint32_t kMaxRecord = (1u << 24) - 1;  // later records stay general
    std::uint32_t record : 24 = 0;
    std::uint32_t ease : 8 = 0;  // an Ease
    bool yoyo : 1 = false;
    bool unscaled : 1 = false;
    bool targeted : 1 = false;  // its target (checked every frame) is in the targets array
    bool gone : 1 = false;      // taken out while the loop runs; removed after it
};
static_assert(sizeof(TweenRun) <= 32);

struct SequenceItem {
    double at = 0;
    TweenId child;           // a tween, or
    TweenCallback callback;  // a callback
    bool isCallback = false;
    bool fired = false;
};

struct TweenCold {
    TweenCallback onStart, onUpdate, onComplete;
    Getter get;
    ObjectId owner;  // the target's scene object
    TweenValue given;
    bool relative = false;
    bool valuesReady = false;  // From() has fixed both ends
    bool shortestAngles = false;
    bool speedBased = false;  // `duration` holds a speed until it starts
    bool ownsTarget = false;  // its setter writes the target, so the target is fixed
    PathType pathType = PathType::Linear;
    std::vector<Vec3> points;  // path waypoints, or shake offsets once started
    SampledPath path;
    ShakeSettings shake;
    std::vector<SequenceItem> items;
    double lastAt = 0;      // where the last tween was placed, for Join
    std::int32_t loop = 0;  // the loop a sequence is playing
    void Clear();
};

// Hidden: its calls stay inside the library, where they can be inlined.
class [[gnu::visibility("hidden")]] TweenManager {
public:
    // The one manager, attached to the current World (a new World starts it afresh).
    static TweenManager& Get();

    std::uint32_t Create(TweenKind kind, float duration);
    TweenId IdOf(std::uint32_t i) {
        return {i, hot(i).generation};
    }
    // The live record of `id`, or null.
    TweenHot* Find(TweenId id);
    // The same, to be changed: out of the compact loop first.
    TweenHot* Edit(TweenId id);
    TweenHot& hot(std::uint32_t i) {
        return blocks_[i >> kShift]->hot[i & kMask];
    }
    TweenCold& cold(std::uint32_t i) {
        return blocks_[i >> kShift]->cold[i & kMask];
    }

    // `owns`: the setter writes this target (else it only ties liveness and Kill).
    void Bind(std::uint32_t i, const Object& target, bool owns);
    // After a change of duration or loops.
    void RecomputeTotal(TweenHot & h);
    void Kill(std::uint32_t i, bool complete);
    int KillWhere(bool all, ObjectId target, bool complete);
    bool IsTweening(ObjectId target);
    void From(std::uint32_t i, bool relative);
    void Nest(std::uint32_t child) {
        Leave(child, false);
        hot(child).nested = true;
        dirty_ = true;
    }
    std::size_t activeCount();
    void Reserve(std::size_t records);

private:
    static constexpr std::uint32_t kShift = 8, kMask = (1u << kShift) - 1;
    struct Block {
        std::array<TweenHot, 1u << kShift> hot;
        std::array<TweenCold, 1u << kShift> cold;
    };

    void Attach(World & world);
    void Reset();
    void Grow();
    void Update();
    void Goto(std::uint32_t i, double time, Object* target);
    void Startup(std::uint32_t i, Object * target);
    void Show(std::uint32_t i, Object * target, float progress);
    void PlaySequence(std::uint32_t i, std::int32_t loop, double position);
    void RunItems(std::uint32_t i, double position);
    void Rewind(std::uint32_t i);
    void Finish(std::uint32_t i);
    void MarkDead(std::uint32_t i);
    void Sweep();
    void RunCompact(double scaled, double unscaled);
    // Joins the compact loop if it qualifies after a general step.
    void Enter(std::uint32_t i);
    // Back to the general path (onto the active list when `general`).
    void Leave(std::uint32_t i, bool general);
    void DropRun(std::size_t k);
    void List(std::uint32_t i);

    std::vector<std::unique_ptr<Block>> blocks_;
    std::uint32_t size_ = 0;             // records handed out at least once
    struct Ends {
        TweenValue from, to;
    };
    // The compact loop, unordered; four arrays side by side.
    std::vector<TweenRun> runs_;
    std::vector<ObjectId> runTargets_;
    std::vector<Ends> runEnds_;
    std::vector<Setter> runSetters_;
    bool running_ = false;               // inside it: leaving only marks an entry gone
    std::size_t gone_ = 0;               // entries marked so, still in the arrays
    std::vector<std::uint32_t> active_;  // top-level records on the general path, in start order
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dead_;     // killed this frame; freed by Sweep
    std::vector<std::uint32_t> pending_;  // matches of KillWhere, used as a stack
    bool dirty_ = false;
    std::uint64_t serial_ = 0;       // the World attached to
    std::uint64_t attachments_ = 0;  // counts Attach calls
};

}  // namespace engine::detail
