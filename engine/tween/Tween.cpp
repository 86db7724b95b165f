/*
 * Carries out what tween handles ask for by editing records in TweenManager. CreateTween turns a
 * setup into a record and returns its id; the setters look that id up through Live and do nothing
 * when no record is found. Settings that fix a tween's timing are also refused once it is nested,
 * and some once it has started. The Tweens functions at the end act on tweens by target or on all
 * of them, and forward straight to the manager.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {
namespace {

// For a change: the tween steps on the general path until it qualifies again.
TweenHot* Live(TweenId id) {
    return TweenManager::Get().Edit(id);
}

// A tween inside a sequence keeps its timing: the sequence has laid out its slot.
bool Movable(const TweenHot& h, const char* what) {
    if (h.nested)
        log::Warning(std::string(what) +
                     " on a tween inside a sequence is ignored; set it before adding");
    return !h.nested;
}

}  // namespace

// Moves the getter and setter into the record without calling them, so no start value is read yet.
// A setup without a target gives an unbound tween.
TweenId CreateTween(TweenSetup&& setup) {
    TweenManager& m = TweenManager::Get();
    const std::uint32_t i = m.Create(TweenKind::Value, setup.duration);
    if (setup.target) m.Bind(i, *setup.target, true);
    m.hot(i).set = std::move(setup.set);
    TweenCold& c = m.cold(i);
    c.get = std::move(setup.get);
    c.given = setup.end;
    c.shortestAngles = setup.shortestAngles;
    return m.IdOf(i);
}

void SetEase(TweenId id, Ease ease) {
    if (TweenHot* h = Live(id)) h->ease = ease;
}

void SetDelay(TweenId id, float seconds) {
    // The order of the tests matters: a started tween is skipped silently, and only a nested one
    // that has not started gets the warning. A negative delay becomes 0.
    if (TweenHot* h = Live(id); h && !h->started && Movable(*h, "SetDelay"))
        h->delay = std::max(0.f, seconds);
}

void SetLoops(TweenId id, int loops, LoopType type) {
    // Unlike the delay, loops can still be changed after the start.
    TweenHot* h = Live(id);
    if (!h || !Movable(*h, "SetLoops")) return;
    if (h->kind == TweenKind::Sequence && type == LoopType::Yoyo) {
        log::Warning("SetLoops: a sequence loops by restarting; Yoyo ignored");
        type = LoopType::Restart;
    }
    // 0 becomes 1, and any negative number becomes -1, which means forever: -5 gives -1, while 3
    // stays 3.
    h->loops = loops == 0 ? 1 : std::max(loops, -1);
    h->loopType = type;
    TweenManager::Get().RecomputeTotal(*h);
}

void SetUpdate(TweenId id, bool ignoreTimeScale) {
    if (TweenHot* h = Live(id)) h->unscaled = ignoreTimeScale;
}

void SetTarget(TweenId id, const Object& target) {
    if (!Live(id)) return;
    TweenManager& m = TweenManager::Get();
    if (m.cold(id.index).ownsTarget) {
        log::Warning("SetTarget: this tween writes its own target; it keeps it");
        return;
    }
    m.Bind(id.index, target, false);
}

void SetCallback(TweenId id, TweenEvent event, TweenCallback&& callback) {
    TweenHot* h = Live(id);
    if (!h) return;
    TweenCold& c = TweenManager::Get().cold(id.index);
    switch (event) {
        case TweenEvent::Start:
            c.onStart = std::move(callback);
            break;
        case TweenEvent::Update:
            c.onUpdate = std::move(callback);
            // Mirrors onUpdate in the hot record, so the flag has to change with it. It is read
            // after the move, from the stored callback, and setting an empty callback turns it
            // off.
            h->hasUpdate = static_cast<bool>(c.onUpdate);
            break;
        case TweenEvent::Complete:
            c.onComplete = std::move(callback);
            break;
    }
}

void SetRelative(TweenId id, bool relative) {
    // Ignored without a warning once the tween has started.
    if (TweenHot* h = Live(id); h && !h->started)
        TweenManager::Get().cold(id.index).relative = relative;
}

void SetSpeedBased(TweenId id, bool speedBased) {
    if (TweenHot* h = Live(id); h && !h->started && Movable(*h, "SetSpeedBased"))
        TweenManager::Get().cold(id.index).speedBased = speedBased;
}

void From(TweenId id, bool relative) {
    if (Live(id)) TweenManager::Get().From(id.index, relative);
}

void Kill(TweenId id, bool complete) {
    // Live has to confirm the whole id first, because only its index is passed on.
    if (Live(id)) TweenManager::Get().Kill(id.index, complete);
}

bool IsActive(TweenId id) {
    // Uses Find rather than Live, so that merely asking doesn't put the tween on the general path.
    return TweenManager::Get().Find(id) != nullptr;
}

}  // namespace detail

int Tweens::Kill(const Object& target, bool complete) {
    return detail::TweenManager::Get().KillWhere(false, target.id(), complete);
}

int Tweens::KillAll(bool complete) {
    // True selects every tween, so the empty id beside it names no target.
    return detail::TweenManager::Get().KillWhere(true, {}, complete);
}

bool Tweens::IsTweening(const Object& target) {
    return detail::TweenManager::Get().IsTweening(target.id());
}

std::size_t Tweens::activeCount() {
    return detail::TweenManager::Get().activeCount();
}

void Tweens::Reserve(std::size_t records) {
    detail::TweenManager::Get().Reserve(records);
}

}  // namespace engine
