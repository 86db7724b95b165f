/*
 * Steps pooled tween records in the World's Tweens phase, along two paths. Update sends general
 * records to Goto, which waits out the delay, runs Startup, shows the value and calls Finish at
 * the end. A started value tween without an update callback moves through Enter into the compact
 * loop, four parallel arrays, and returns through Leave or shortly before its end. Sequences play
 * their nested tweens through the same Goto. Death takes two steps: MarkDead invalidates handles
 * and queues the slot, then Sweep destroys the closures and frees it, so a callback can kill
 * tweens while records are being stepped.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::detail {
namespace {

// Frame times are floats summed in doubles; this absorbs their rounding at the end points.
constexpr double kEpsilon = 1e-6;

// Moves the start angles by whole turns to within half a turn of the end, so the end stays
// exactly as asked.
void TurnShortWay(TweenValue& from, const TweenValue& to) {
    for (int k = 0; k < 3; ++k) {
        // fmod keeps the sign of the difference, so d lies between -360 and 360 before the two
        // corrections. From 350 to 10: d is 340, then -20, and the start becomes -10, a turn of 20
        // degrees instead of 340.
        float d = std::fmod(from.v[k] - to.v[k], 360.f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        from.v[k] = to.v[k] + d;
    }
}

// Where `play` seconds (delay excluded) fall: which loop, how far into it, and whether it is over.
struct Position {
    std::int32_t loop = 0;
    double time = 0;
    // The defaults describe a tween of zero length: loop 0, already over, shown at its end value.
    float progress = 1;  // through the loop, after Yoyo's turn-around
    bool done = true;
};

// With duration 0.5 and 3 loops (total 1.5, rate 2), play 1.2 gives loop 2, time 0.2 and progress
// 0.4. An endless tween has an infinite total, so only a zero duration makes it done.
inline Position Locate(const TweenHot& h, double play) {
    Position p;
    p.done = h.duration <= 0 || play >= h.total - kEpsilon;
    p.time = h.duration;
    if (!p.done) {
        p.loop = static_cast<std::int32_t>(play * h.rate);
        p.time = play - p.loop * double(h.duration);
        // The product can round to slightly above 1 at the edge of a loop, hence the cap.
        p.progress = std::min(1.f, static_cast<float>(p.time * h.rate));
    } else if (h.duration > 0) {
        // The last loop, counted from 0. Rounding matters because total * rate may come out just
        // under a whole number: 3 loops must give 2, not 1.
        p.loop = static_cast<std::int32_t>(std::lround(h.total * h.rate)) - 1;
    }
    // Odd loops run backwards, so a Yoyo tween with an even number of loops finishes on its start
    // value: 2 loops end in loop 1, where progress 1 becomes 0.
    if (h.loopType == LoopType::Yoyo && (p.loop & 1)) p.progress = 1 - p.progress;
    return p;
}

float Distance(const TweenValue& a, const TweenValue& b) {
    float sum = 0;
    for (int k = 0; k < 4; ++k) sum += (b.v[k] - a.v[k]) * (b.v[k] - a.v[k]);
    return std::sqrt(sum);
}

// ApplyEase with the two commonest curves inline (same results).
inline float EaseOf(Ease ease, float t) {
    if (ease == Ease::Linear) return t <= 0 ? 0.f : t >= 1 ? 1.f : t;
    if (ease == Ease::OutQuad) return t <= 0 ? 0.f : t >= 1 ? 1.f : 1 - (1 - t) * (1 - t);
    return ApplyEase(ease, t);
}

// Hands a tween to the general path this much before its end, where rounding matters.
constexpr double kHandOver = 1e-3;

inline void ShowValue(TweenHot& h, Object* target, float progress) {
    const float eased = EaseOf(h.ease, progress);
    // The ends are set exactly, not by interpolation.
    h.set(target, eased == 1.f ? h.to : eased == 0.f ? h.from : Lerp(h.from, h.to, eased));
}

// For a component, the id of its game object, so that Kill and IsTweening on the object also match
// tweens that target its components.
ObjectId OwnerOf(const Object& target) {
    if (auto* c = dynamic_cast<const Component*>(&target)) return c->gameObject().id();
    return target.id();
}

}  // namespace

// Called by Sweep before the slot is freed, so Create can assume a blank cold record. Clearing the
// vectors destroys their elements but keeps their capacity for the slot's next user.
void TweenCold::Clear() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    get = nullptr;
    owner = {};
    given = {};
    relative = valuesReady = shortestAngles = speedBased = ownsTarget = false;
    pathType = PathType::Linear;
    points.clear();
    path.Clear();
    shake = {};
    items.clear();
    lastAt = 0;
    loop = 0;
}

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    // Checked on each call, so the first use in a new World attaches to it. With no World at all
    // the manager is returned as it stands, without a frame hook.
    if (World* world = World::TryGet(); world && world->serial() != manager.serial_)
        manager.Attach(*world);
    return manager;
}

void TweenManager::Attach(World& world) {
    serial_ = world.serial();  // first: a closure released by Reset may call back in
    Reset();
    // Only the latest hook plays: returning to an outer World installs a fresh one there.
    world.AddHook(World::Phase::Tweens, [attach = ++attachments_] {
        // Hooks of earlier attachments may still be called; their captured number no longer
        // matches, so they do nothing and tweens are not stepped twice in a frame.
        if (TweenManager& m = Get(); m.attachments_ == attach) m.Update();
    });
}

void TweenManager::Reset() {
    // Tweens of an earlier World end without callbacks.
    for (std::uint32_t i = 0; i < size_; ++i) MarkDead(i);
    runs_.clear();
    runTargets_.clear();
    runEnds_.clear();
    runSetters_.clear();
    Sweep();
}

void TweenManager::Grow() {
    // Blocks are held by pointer, so growing the pool never moves a record. Goto and others rely
    // on it: they keep a TweenHot reference across callbacks that may create tweens.
    blocks_.push_back(std::make_unique<Block>());
    // The bookkeeping lists never outgrow the pool, so steady play allocates nothing.
    const std::size_t capacity = blocks_.size() << kShift;
    active_.reserve(capacity);
    runs_.reserve(capacity);
    runTargets_.reserve(capacity);
    runEnds_.reserve(capacity);
    runSetters_.reserve(capacity);
    free_.reserve(capacity);
    dead_.reserve(capacity);
    pending_.reserve(capacity);
}

void TweenManager::Reserve(std::size_t records) {
    while ((blocks_.size() << kShift) < records) Grow();
}

// Prefers a freed slot over a fresh one. The generation is left as MarkDead advanced it, so
// handles to the slot's former tween stay dead. Ends, setter and cold data are for the caller to
// fill in.
std::uint32_t TweenManager::Create(TweenKind kind, float duration) {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        if (size_ == (blocks_.size() << kShift)) Grow();
        i = size_++;
    }
    TweenHot& h = hot(i);
    h.elapsed = 0;
    h.duration = std::max(0.f, duration);
    h.loops = 1;
    RecomputeTotal(h);
    h.createdFrame = Time::frameCount();
    h.target = {};
    h.delay = 0;
    // A shake's motion and a sequence's timing are their own; they take no ease by default.
    h.ease = kind == TweenKind::Value || kind == TweenKind::Path ? kDefaultEase : Ease::Linear;
    h.loopType = LoopType::Restart;
    h.kind = kind;
    h.alive = true;
    h.started = h.completed = h.nested = h.unscaled = h.hasUpdate = h.finishing = false;
    h.run = -1;
    h.listed = false;
    // Listed at once, even while Update is walking the list; the entry then lies beyond the count
    // Update took and waits for the next frame.
    List(i);
    return i;
}

TweenHot* TweenManager::Find(TweenId id) {
    if (id.index >= size_) return nullptr;
    TweenHot& h = hot(id.index);
    return h.alive && h.generation == id.generation ? &h : nullptr;
}

// A run holds copies of the ease, rate, end point and ends, so a change made to the record alone
// would not reach a tween in the compact loop.
TweenHot* TweenManager::Edit(TweenId id) {
    TweenHot* h = Find(id);
    if (h && h->run >= 0) Leave(id.index, true);
    return h;
}

// Called after a general step. Tweens that need callbacks, a sequence or another kind of motion
// stay general, as do records whose index would not fit the 24-bit field.
void TweenManager::Enter(std::uint32_t i) {
    TweenHot& h = hot(i);
    if (!h.alive || h.nested || !h.started || h.completed || h.finishing || h.hasUpdate || h.run >= 0 ||
        h.kind != TweenKind::Value || h.duration <= 0 || i > TweenRun::kMaxRecord)
        return;
    const double play = h.elapsed - h.delay;
    // A tween of total 0.5 stays compact up to about 0.499. One no longer than kHandOver gets an
    // end of zero or less and never enters.
    const double end = h.total - kHandOver;
    if (play < 0 || play >= end) return;
    TweenRun r;
    r.play = play;
    r.duration = h.duration;
    r.rate = h.rate;
    // Rounded down, so the compact loop never runs into the end itself.
    r.end = std::isinf(end) ? std::numeric_limits<float>::infinity()
                            : std::nextafter(static_cast<float>(end), -std::numeric_limits<float>::infinity());
    r.targeted = static_cast<bool>(h.target);
    r.record = i;
    r.ease = static_cast<std::uint8_t>(h.ease);
    r.yoyo = h.loopType == LoopType::Yoyo;
    r.unscaled = h.unscaled;
    // The record and its run point at each other, by `run` and `record`; the four arrays must be
    // pushed and popped together so that one index fits all.
    h.run = static_cast<std::int32_t>(runs_.size());
    runs_.push_back(r);
    runTargets_.push_back(h.target);
    runEnds_.push_back({h.from, h.to});
    runSetters_.push_back(std::move(h.set));
    dirty_ = true;  // the active list sheds it at the sweep
}

// Removes entry k by moving the last one into its place, so callers must look at k again and must
// not use references into the arrays afterwards. The setter goes back to its record first, before
// its slot is overwritten.
void TweenManager::DropRun(std::size_t k) {
    hot(runs_[k].record).set = std::move(runSetters_[k]);
    if (k + 1 != runs_.size()) {
        runs_[k] = runs_.back();
        runTargets_[k] = runTargets_.back();
        runEnds_[k] = runEnds_.back();
        runSetters_[k] = std::move(runSetters_.back());
        // A gone entry's record has already left, with run at -1; pointing it here again would
        // make it look compact.
        if (!runs_[k].gone) hot(runs_[k].record).run = static_cast<std::int32_t>(k);
    }
    runs_.pop_back();
    runTargets_.pop_back();
    runEnds_.pop_back();
    runSetters_.pop_back();
}

void TweenManager::Leave(std::uint32_t i, bool general) {
    TweenHot& h = hot(i);
    if (h.run < 0) return;
    const auto k = static_cast<std::size_t>(h.run);
    // Runs count from the end of the delay, while elapsed includes it: play 0.2 with delay 0.5
    // gives elapsed 0.7.
    h.elapsed = runs_[k].play + h.delay;
    h.run = -1;
    runs_[k].gone = true;
    // Inside the loop its setter may be the one running: it goes back when the loop ends.
    if (running_)
        ++gone_;
    else
        DropRun(k);
    if (general) List(i);
}

// The flag keeps a record from being listed twice, for instance when it enters the compact loop
// and leaves again before Sweep has taken its old entry off. It also bounds the list by the pool's
// size.
void TweenManager::List(std::uint32_t i) {
    if (hot(i).listed) return;
    hot(i).listed = true;
    active_.push_back(i);
}

// Steps the dense runs. Entries can be marked gone by the setters called here, so k advances only
// past an entry that was stepped; after DropRun it already holds a different one.
void TweenManager::RunCompact(double scaled, double unscaled) {
    running_ = true;
    for (std::size_t k = 0; k < runs_.size();) {
        TweenRun& r = runs_[k];
        if (r.gone) {
            DropRun(k);
            if (gone_ > 0) --gone_;
            continue;
        }
        Object* target = nullptr;
        if (r.targeted) {
            target = Resolve(runTargets_[k]);
            if (!target) {
                // Copied out because DropRun overwrites the entry that r refers to.
                const std::uint32_t i = r.record;
                DropRun(k);
                // Must precede MarkDead: its Leave would otherwise follow the old index to an
                // entry that now belongs to another tween, or past the end.
                hot(i).run = -1;
                MarkDead(i);
                continue;
            }
        }
        const double play = r.play + (r.unscaled ? unscaled : scaled);
        if (!(play < r.end)) {  // its last stretch: the general path steps it this frame
            const std::uint32_t i = r.record;
            // Stores the time before this frame's step. Update takes its count after the compact
            // loop, so the general path finds the tween listed and adds the delta itself.
            hot(i).elapsed = r.play + hot(i).delay;
            DropRun(k);
            hot(i).run = -1;
            List(i);
            continue;
        }
        r.play = play;
        // As Locate does for a tween inside its run.
        const double rate = r.rate;
        const auto loop = static_cast<std::int32_t>(play * rate);
        const double time = play - loop * double(r.duration);
        float progress = std::min(1.f, static_cast<float>(time * rate));
        if (r.yoyo && (loop & 1)) progress = 1 - progress;
        const float eased = EaseOf(static_cast<Ease>(r.ease), progress);
        const Ends& e = runEnds_[k];
        runSetters_[k](target, eased == 1.f ? e.to : eased == 0.f ? e.from : Lerp(e.from, e.to, eased));
        ++k;
    }
    running_ = false;
    // Removes what was marked gone behind the loop's position. Going backwards, the entry DropRun
    // moves into k has already been checked.
    for (std::size_t k = runs_.size(); gone_ > 0 && k-- > 0;)
        if (runs_[k].gone) {
            DropRun(k);
            --gone_;
        }
    gone_ = 0;
}

void TweenManager::Bind(std::uint32_t i, const Object& target, bool owns) {
    hot(i).target = target.id();
    cold(i).owner = OwnerOf(target);
    cold(i).ownsTarget = owns;
}

// A zero duration gets rate 0 rather than a division by zero; Locate then calls the tween done,
// even when its total is infinite.
void TweenManager::RecomputeTotal(TweenHot& h) {
    h.total = h.loops < 0 ? std::numeric_limits<double>::infinity() : double(h.duration) * h.loops;
    h.rate = h.duration > 0 ? 1.0 / h.duration : 0.0;
}

void TweenManager::Update() {
    const std::int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Must come before the count below, so that tweens handed back near their end are still
    // stepped in this frame.
    RunCompact(scaled, unscaled);
    const std::size_t n = active_.size();  // tweens started by callbacks wait for the next frame
    for (std::size_t k = 0; k < n; ++k) {
        // Read by index because callbacks may append to the list; entries are taken off only in
        // Sweep.
        const std::uint32_t i = active_[k];
        TweenHot& h = hot(i);
        if (!h.alive || h.nested || h.run >= 0) continue;
        Object* target = h.target ? Resolve(h.target) : nullptr;
        if (h.target && !target) {
            MarkDead(i);
            continue;
        }
        // A tween made earlier in this frame is stepped by zero: it starts and shows its first
        // value now, and time begins to count with the next frame.
        const double dt = h.createdFrame == frame ? 0.0 : h.unscaled ? unscaled : scaled;
        Goto(i, h.elapsed + dt, target);
        Enter(i);
    }
    Sweep();
}

// Brings a tween to an absolute time, counted from its creation or from its place in a sequence,
// delay included. Setters and callbacks called on the way may kill it, so `alive` is tested again
// after each stage.
void TweenManager::Goto(std::uint32_t i, double time, Object* target) {
    TweenHot& h = hot(i);
    h.elapsed = time;
    const double play = time - h.delay;
    // Most tweens, most frames: a value somewhere inside its run.
    if (h.started && h.kind == TweenKind::Value && !h.hasUpdate && play >= 0 &&
        play < h.total - kEpsilon) [[likely]] {
        ShowValue(h, target, Locate(h, play).progress);
        return;
    }
    if (play < -kEpsilon) return;  // in its delay
    if (!h.started) {
        Startup(i, target);
        if (!h.alive) return;
    }
    // Located only after Startup, which may have turned a speed into the real duration.
    const Position at = Locate(h, std::max(play, 0.0));
    if (h.kind == TweenKind::Sequence)
        PlaySequence(
            i, at.loop,
            h.ease == Ease::Linear ? at.time : ApplyEase(h.ease, at.progress) * double(h.duration));
    else
        Show(i, target, at.progress);
    if (!h.alive) return;
    if (h.hasUpdate) {
        cold(i).onUpdate();
        if (!h.alive) return;
    }
    if (at.done) Finish(i);
}

// Runs once in a tween's life; Rewind leaves `started` set, so later loops of a sequence reuse
// these start values and do not repeat onStart.
void TweenManager::Startup(std::uint32_t i, Object* target) {
    TweenHot& h = hot(i);
    TweenCold& c = cold(i);
    h.started = true;
    switch (h.kind) {
        case TweenKind::Value:
            // Already true when From has fixed both ends; reading the getter again would take the
            // value From wrote as the start.
            if (!c.valuesReady) {
                h.from = c.get(target);
                h.to = c.relative ? h.from + c.given : c.given;
                // Relative turns are left alone: an offset of 720 degrees keeps its two full
                // turns.
                if (c.shortestAngles && !c.relative) TurnShortWay(h.from, h.to);
                c.valuesReady = true;
            }
            break;
        case TweenKind::Path:
            c.path.Build(Unpack<Vec3>(c.get(target)), c.points, c.pathType);
            break;
        case TweenKind::Shake:
            h.from = c.get(target);
            BuildShake(c.shake, h.duration, c.points);
            break;
        case TweenKind::Sequence:
            break;
    }
    if (c.speedBased) {
        const float distance = h.kind == TweenKind::Path ? c.path.length() : Distance(h.from, h.to);
        // The duration field held units per second until now. From 0 to 10 at 5 gives 2 seconds.
        // The ends or the path must be ready by this point, and total and rate follow from the new
        // value.
        h.duration = h.duration > 0 ? distance / h.duration : 0;
        RecomputeTotal(h);
    }
    if (c.onStart) c.onStart();
}

// Writes the value for a given progress without touching elapsed or any flag, which lets Rewind
// use it to put a tween back at its start.
void TweenManager::Show(std::uint32_t i, Object* target, float progress) {
    TweenHot& h = hot(i);
    switch (h.kind) {
        case TweenKind::Value:
            ShowValue(h, target, progress);
            break;
        case TweenKind::Path:
            h.set(target, Pack(cold(i).path.At(ApplyEase(h.ease, progress))));
            break;
        case TweenKind::Shake:
            h.set(target, h.from + Pack(ShakeOffset(cold(i).points, ApplyEase(h.ease, progress))));
            break;
        case TweenKind::Sequence:
            break;
    }
}

// Finishes the old loop before starting the new one. With duration 1 and a callback at 0.95,
// frames at 0.9 and 1.1 still fire it: items run up to 1, are rewound, then run up to 0.1. When
// one step spans several loops, those in between are not played.
void TweenManager::PlaySequence(std::uint32_t i, std::int32_t loop, double position) {
    if (loop != cold(i).loop) {
        RunItems(i, hot(i).duration);  // the rest of the loop that ended
        if (!hot(i).alive) return;
        Rewind(i);
        // Set after Rewind, which resets it to 0.
        cold(i).loop = loop;
    }
    RunItems(i, position);
}

void TweenManager::RunItems(std::uint32_t i, double position) {
    // A started sequence takes no new items, so the list holds still while callbacks run.
    for (std::size_t k = 0; k < cold(i).items.size(); ++k) {
        SequenceItem& item = cold(i).items[k];
        // Skips instead of stopping, so the items need not be sorted by time.
        if (item.at > position + kEpsilon) continue;
        if (item.isCallback) {
            if (item.fired) continue;
            // Set before the call, so a callback that completes its own sequence, and so runs the
            // items again, is not fired twice.
            item.fired = true;
            if (item.callback) item.callback();
        } else if (TweenHot* child = Find(item.child); child && !child->completed) {
            Object* target = child->target ? Resolve(child->target) : nullptr;
            if (child->target && !target)
                MarkDead(item.child.index);
            else
                Goto(item.child.index, position - item.at, target);
        }
        if (!hot(i).alive) return;
    }
}

void TweenManager::Rewind(std::uint32_t i) {
    auto& items = cold(i).items;
    // Last to first, so when several tweens move the same property, the earliest one writes last
    // and its start value is what remains.
    for (std::size_t k = items.size(); k-- > 0;) {
        items[k].fired = false;
        TweenHot* child = items[k].isCallback ? nullptr : Find(items[k].child);
        if (!child) continue;
        if (child->started) {
            Object* target = child->target ? Resolve(child->target) : nullptr;
            if (child->kind == TweenKind::Sequence)
                Rewind(items[k].child.index);
            else if (target || !child->target)
                Show(items[k].child.index, target, 0);
        }
        // Lets RunItems play the child again; it skips completed ones.
        child->completed = false;
        child->elapsed = 0;
    }
    cold(i).loop = 0;
}

void TweenManager::Finish(std::uint32_t i) {
    TweenHot& h = hot(i);
    h.completed = true;
    // Nested tweens are kept, since their sequence may loop and need them again.
    if (!h.nested) MarkDead(i);
    // Still there after MarkDead, because closures are destroyed only in Sweep.
    if (TweenCallback& done = cold(i).onComplete) done();
}

// Ends a tween without callbacks; a second call does nothing. Advancing the generation makes every
// existing handle stale at once, while the slot itself is not reused before Sweep. A sequence
// takes its nested tweens with it.
void TweenManager::MarkDead(std::uint32_t i) {
    TweenHot& h = hot(i);
    if (!h.alive) return;
    Leave(i, false);
    h.alive = false;
    ++h.generation;
    dead_.push_back(i);
    dirty_ = true;
    if (h.kind == TweenKind::Sequence)
        for (const SequenceItem& item : cold(i).items)
            if (!item.isCallback && Find(item.child)) MarkDead(item.child.index);
}

void TweenManager::Kill(std::uint32_t i, bool complete) {
    TweenHot& h = hot(i);
    if (!h.alive || h.finishing) return;  // its own callbacks cannot stop a completion under way
    Leave(i, false);
    if (complete && !h.completed) {
        // Stops a callback run by the completion below from entering Kill again for the same
        // tween.
        h.finishing = true;
        Object* target = h.target ? Resolve(h.target) : nullptr;
        if (target || !h.target) {
            // Endless tweens and sequences end with the loop they are in.
            if (h.kind == TweenKind::Sequence)
                h.total = double(h.duration) * (cold(i).loop + 1);
            else if (h.loops < 0)
                h.total = h.duration;
            // A tween that has not started yet goes through Startup here, so its start value is
            // read and onStart runs before the jump to the end.
            Goto(i, h.delay + h.total, target);
        }
    }
    // Needed for a plain stop, a lost target or a nested tween; a top-level tween that completed
    // is already dead, and the call does nothing.
    MarkDead(i);
}

int TweenManager::KillWhere(bool all, ObjectId target, bool complete) {
    // Matches are gathered first, so tweens started by OnComplete are not caught; nested calls
    // from callbacks stack theirs above. Sequences go before the tweens inside them, which
    // then end with their sequence.
    const std::size_t base = pending_.size();
    for (bool nested : {false, true}) {
        // With `all`, nested tweens need no pass of their own: they die with their sequences and
        // are not counted.
        if (all && nested) break;
        for (std::uint32_t i = 0; i < size_; ++i) {
            const TweenHot& h = hot(i);
            if (h.alive && !h.completed && h.nested == nested &&
                (all || h.target == target || cold(i).owner == target))
                pending_.push_back(i);
        }
    }
    const std::size_t end = pending_.size();
    int killed = 0;
    for (std::size_t k = base; k < end; ++k) {
        const std::uint32_t i = pending_[k];
        // An earlier kill in this loop, or one of its callbacks, may already have ended it.
        if (!hot(i).alive) continue;
        ++killed;
        Kill(i, complete);
    }
    pending_.resize(base);
    return killed;
}

// Reads the records themselves, so it also sees tweens in their delay, in the compact loop or
// nested in a sequence.
bool TweenManager::IsTweening(ObjectId target) {
    for (std::uint32_t i = 0; i < size_; ++i) {
        const TweenHot& h = hot(i);
        if (h.alive && !h.completed && (h.target == target || cold(i).owner == target)) return true;
    }
    return false;
}

// Works only before the start, while the ends are still open. With the target at 5 and 2 given, it
// runs from 2 to 5, or from 7 to 5 when relative.
void TweenManager::From(std::uint32_t i, bool relative) {
    TweenHot& h = hot(i);
    TweenCold& c = cold(i);
    if (h.kind != TweenKind::Value || h.started) return;
    Object* target = h.target ? Resolve(h.target) : nullptr;
    if (h.target && !target) return;
    const TweenValue current = c.get(target);
    h.from = relative ? current + c.given : c.given;
    h.to = current;
    c.valuesReady = true;
    // Written right away, so the old value does not show during a delay.
    h.set(target, h.from);
    if (c.shortestAngles) TurnShortWay(h.from, h.to);
}

std::size_t TweenManager::activeCount() {
    const auto general = std::count_if(active_.begin(), active_.end(), [this](std::uint32_t i) {
        // A tween that has just entered the compact loop stays on the active list until Sweep; the
        // run test keeps it from being counted in both places.
        return hot(i).alive && !hot(i).nested && hot(i).run < 0;
    });
    const auto compact = std::count_if(runs_.begin(), runs_.end(), [](const TweenRun& r) { return !r.gone; });
    return static_cast<std::size_t>(general + compact);
}

void TweenManager::Sweep() {
    if (!dirty_) return;
    dirty_ = false;
    // Closures go first and by index: a destructor may kill another tween.
    for (std::size_t k = 0; k < dead_.size(); ++k) {
        hot(dead_[k]).set = nullptr;
        cold(dead_[k]).Clear();
    }
    std::erase_if(active_, [this](std::uint32_t i) {
        TweenHot& h = hot(i);
        if (h.alive && !h.nested && h.run < 0) return false;
        // Allows List to put a tween back when it later leaves the compact loop.
        h.listed = false;
        return true;
    });
    // Freed only after the active list has dropped them; otherwise Create could reuse a slot whose
    // old entry is still listed.
    free_.insert(free_.end(), dead_.begin(), dead_.end());
    dead_.clear();
}

}  // namespace engine::detail
