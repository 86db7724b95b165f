/*
 * Lays out tweens and callbacks on a sequence's timeline, kept in a TweenManager record that the
 * Sequence handle finds by id. Place and PlaceCallback check through Open that the record still
 * takes items, store the item with its time, and call Extend. The duration therefore marks the end
 * of the timeline, which is where appended items go.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using detail::TweenHot;
using detail::TweenManager;

// The sequence behind `id` while it may still take items, or null (with a warning).
TweenHot* Open(TweenManager& m, TweenId id) {
    TweenHot* h = m.Find(id);
    if (h && (h->started || h->nested)) {
        log::Warning("Sequence: items added after it started or was nested are ignored");
        return nullptr;
    }
    return h;
}

// The duration only grows: an item ending at 1 s leaves a 3 s sequence at 3 s.
void Extend(TweenManager& m, TweenHot& seq, double end) {
    seq.duration = std::max(seq.duration, static_cast<float>(end));
    m.RecomputeTotal(seq);
}

void Place(TweenId id, Tween tween, double at, bool join) {
    TweenManager& m = TweenManager::Get();
    TweenHot* seq = Open(m, id);
    if (!seq) return;
    auto& cold = m.cold(id.index);
    // Callbacks and intervals leave lastAt alone, so a Join after them still starts with the last
    // tween placed.
    if (join) at = cold.lastAt;
    TweenHot* child = m.Find(tween.id());
    if (!child || child == seq || child->nested || child->started) {
        log::Warning(
            "Sequence: only a fresh tween of its own can be added (not a finished, started or "
            "nested one)");
        return;
    }
    if (m.cold(tween.id().index).speedBased) {
        log::Warning("Sequence: a speed-based tween has no length yet; it plays on its own");
        return;
    }
    // An endless child would have no end for Extend to use, so its loops and total are settled
    // before the sum below.
    if (child->loops < 0) {
        log::Warning("Sequence: a tween looping forever plays its loop once inside a sequence");
        child->loops = 1;
        m.RecomputeTotal(*child);
    }
    m.Nest(tween.id().index);
    cold.items.push_back({at, tween.id(), {}, false, false});
    cold.lastAt = at;
    // A child placed at 2 s with a delay of 0.5 s and a total of 3 s ends at 5.5 s.
    Extend(m, *seq, at + child->delay + child->total);
}

void PlaceCallback(TweenId id, double at, TweenCallback&& callback) {
    TweenManager& m = TweenManager::Get();
    TweenHot* seq = Open(m, id);
    if (!seq) return;
    m.cold(id.index).items.push_back({at, {}, std::move(callback), true, false});
    Extend(m, *seq, at);
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager& m = TweenManager::Get();
    return Sequence(m.IdOf(m.Create(detail::TweenKind::Sequence, 0)));
}

Sequence Sequence::Append(Tween tween) const {
    // Looks up with Find, since Place calls Open itself and a second Open would repeat its
    // warning.
    if (TweenHot* h = TweenManager::Get().Find(id())) Place(id(), tween, h->duration, false);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    // Place swaps the 0 for lastAt. On an empty sequence, appending a 2 s tween and joining a 3 s
    // one starts both at 0, and the next Append starts at 3.
    Place(id(), tween, 0, true);
    return *this;
}

Sequence Sequence::Insert(float at, Tween tween) const {
    Place(id(), tween, std::max(0.f, at), false);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenManager& m = TweenManager::Get();
    // A negative interval counts as 0, so it can't pull the end back.
    if (TweenHot* h = Open(m, id())) Extend(m, *h, double(h->duration) + std::max(0.f, seconds));
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenHot* h = TweenManager::Get().Find(id()))
        PlaceCallback(id(), h->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float at, TweenCallback callback) const {
    PlaceCallback(id(), std::max(0.f, at), std::move(callback));
    return *this;
}

}  // namespace engine
