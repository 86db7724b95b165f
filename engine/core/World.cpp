/*
 * Drives the game frame by frame over lists that callbacks may change while they are being walked.
 * Passes therefore go by index and mark a removed entry by clearing its pointer, function or
 * owner; the slot itself is erased later. Behaviours pass from starting_ to updating_, and Compact
 * closes the gaps there once the frame's destroys are done. Routines, scheduled calls and destroy
 * requests hold object ids rather than pointers, so an object that has gone shows up as a failed
 * Resolve.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
World* g_current = nullptr;
std::uint64_t g_serial = 0;
}  // namespace

// previous_ takes the old g_current before the body replaces it. Worlds thus nest like a stack and
// must be destroyed in the reverse order of their creation.
World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()), previous_(g_current), serial_(++g_serial) {
    g_current = this;
    Time::Reset();
}

World::~World() {
    // Scenes unload first, while this World is still the current one and its lists and routines
    // still exist for teardown code to use.
    scenes_.UnloadAll();
    live_.clear();
    // The World owns the coroutine frames. A handle does not free its frame by itself, so whatever
    // is left is destroyed by hand.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    g_current = previous_;
}

World& World::Get() {
    assert(g_current && "no World exists");
    return *g_current;
}
World* World::TryGet() { return g_current; }

void World::Step() {
    Time::Advance(clock_->NextFrameDelta());
    scenes_.ProcessLoads();
    RunHooks(Phase::Input);
    RunHooks(Phase::Physics);
    RunStarts();
    RunUpdates(false);
    RunRoutines(false);
    RunScheduled();
    RunHooks(Phase::Tweens);
    RunUpdates(true);
    RunDestroys();
    RunHooks(Phase::Render);
    RunRoutines(true);
    RunHooks(Phase::Commit);
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
    // The 1e-9 absorbs rounding in summed frame times: sixty steps of 1/60 may total a hair under
    // 1.0, and without the slack StepSeconds(1) would then run a 61st frame.
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end) Step();
}

bool World::StepUntil(const std::function<bool()>& ready, double maxSeconds) {
    double end = Time::unscaledTime() + maxSeconds;
    // Tested before the first step and again after the last, so a condition met on the very frame
    // that uses up the budget still returns true.
    while (!ready()) {
        if (Time::unscaledTime() >= end) return false;
        Step();
    }
    return true;
}

World::HookId World::AddHook(Phase phase, std::function<void()> hook) {
    HookId id = nextHook_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveHook(HookId id) {
    // Clearing the function instead of erasing the entry keeps the indices valid when a hook
    // removes itself or another in mid-pass; RunHooks erases the entry afterwards.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(Phase phase) {
    // The size is read again each time round, so a hook added for this same phase during the pass
    // still runs in it, after the earlier ones.
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            auto fn = hooks_[i].fn;  // a hook may add hooks
            fn();
        }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

// ---- behaviours ----

void World::Enlist(Behaviour& b) {
    // inStartList_ and listIndex_ make a repeated call harmless: a behaviour waits for Start once,
    // and after Start it holds a single slot in updating_.
    if (!b.started_) {
        if (!b.inStartList_) {
            b.inStartList_ = true;
            starting_.push_back(&b);
        }
    } else if (b.listIndex_ < 0) {
        b.listIndex_ = static_cast<int>(updating_.size());
        updating_.push_back(&b);
    }
}

void World::NoteLive(Behaviour& b, bool live) {
    for (auto& [id, list] : live_) live ? list->Offer(b) : list->Withdraw(b);
}

detail::LiveListBase& World::Follow(std::uint32_t type, std::unique_ptr<detail::LiveListBase> list) {
    // A new list begins with the behaviours that are already live; from then on NoteLive keeps it
    // current.
    for (auto* queue : {&starting_, &updating_})
        for (Behaviour* b : *queue)
            if (b && b->live_) list->Offer(*b);
    live_.emplace_back(type, std::move(list));
    return *live_.back().second;
}

void World::Delist(Behaviour& b) {
    if (b.inStartList_) {
        std::replace(starting_.begin(), starting_.end(), &b, static_cast<Behaviour*>(nullptr));
        b.inStartList_ = false;
    }
    if (b.listIndex_ >= 0) {
        // The slot is emptied, not erased, so a pass in progress skips it and the listIndex_ of
        // the others stays right until Compact runs.
        updating_[b.listIndex_] = nullptr;
        b.listIndex_ = -1;
        listsDirty_ = true;
    }
}

void World::RunStarts() {
    // Behaviours enabled by a Start land beyond n and get their own Start next frame. With n = 3
    // and two added, the final erase drops the first three slots and keeps the two.
    std::size_t n = starting_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = starting_[i];
        if (!b) continue;
        starting_[i] = nullptr;
        b->inStartList_ = false;
        // Set before Start() runs, so a behaviour that is disabled and enabled again inside its
        // own Start goes to updating_ and is not started twice.
        b->started_ = true;
        b->Start();
        if (b->live_) Enlist(*b);
    }
    starting_.erase(starting_.begin(), starting_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::RunUpdates(bool late) {
    // The count is fixed per pass: a behaviour enlisted during Update gets no Update this frame,
    // but the later LateUpdate pass takes a new count and includes it.
    std::size_t n = updating_.size();
    if (late) {
        for (std::size_t i = 0; i < n; ++i)
            if (Behaviour* b = updating_[i]) b->LateUpdate();
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (Behaviour* b = updating_[i]) b->Update();
    }
}

void World::Compact() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    // Erasing shifts the later entries, so every listIndex_ is rewritten: [A, null, C] becomes [A,
    // C] and C goes from 2 to 1. Delist would otherwise clear the wrong slot.
    std::erase(updating_, nullptr);
    for (std::size_t i = 0; i < updating_.size(); ++i) updating_[i]->listIndex_ = static_cast<int>(i);
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    // The targets are gathered first because a callback may change scenes or hierarchy during the
    // walk. The Refs let components that have gone by their turn be skipped.
    std::vector<Ref<Component>> all;
    for (Scene* s : scenes_.loadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->VisitSubtree(false, [&](GameObject& o) {
                for (auto& c : o.components())
                    if (c->isBehaviour() && static_cast<Behaviour&>(*c).isActiveAndEnabled())
                        all.emplace_back(c.get());
                return true;
            });
    for (auto& c : all)
        if (Component* p = c.get()) fn(*p);
}

void World::SetApplicationFocus(bool focused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
    applicationFocus.Invoke(focused);
}

void World::SetApplicationPause(bool paused) {
    // Stored before the callbacks, so isPaused() already gives the new value inside them.
    paused_ = paused;
    ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
    applicationPause.Invoke(paused);
}

void World::Quit() {
    if (quit_) return;
    // Set before the callbacks, so one that calls Quit() itself returns at once and the
    // notifications go out a single time.
    quit_ = true;
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    applicationQuit.Invoke();
}

// ---- destruction ----

void World::QueueDestroy(GameObject& object) { destroyQueue_.push_back(object.id()); }
void World::QueueDestroy(Component& component) { destroyQueue_.push_back(component.id()); }

void World::RunDestroys() {
    // OnDestroy may queue further destroys. They collect in the emptied member while the local
    // queue is walked, and the outer loop handles them in this same frame.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* o = detail::Resolve(id);
            if (!o) continue;  // already gone with its parent
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                go->Teardown();
                go->Detach().reset();
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = c->gameObject();
                // A live behaviour is disabled before OnDestroy, and its routines and scheduled
                // calls end first as well, so none of them can run on a destroyed component.
                if (c->isBehaviour() && static_cast<Behaviour*>(c)->live_)
                    GameObject::Disable(*static_cast<Behaviour*>(c));
                StopRoutines(*c);
                CancelScheduled(*c, nullptr);
                if (c->awoken_) c->OnDestroy();
                auto& list = owner.components_;
                std::erase_if(list, [c](auto& p) { return p.get() == c; });
            }
        }
    }
    Compact();
}

// ---- routines ----

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Release() has handed the frame over, so refusing the routine means destroying the frame
    // here.
    if (!owner.gameObject().activeInHierarchy() || owner.isPendingDestroy()) {
        log::Warning("StartCoroutine on inactive object '" + owner.name() + "': not started");
        h.destroy();
        return {};
    }
    std::uint64_t id = nextRoutine_++;
    h.promise().id = id;
    routines_.push_back({id, owner.id(), h});
    // The routine runs at once up to its first suspension. The id is already in its promise by
    // then, as StartChild needs it to find the parent's entry.
    Resume(routines_.back());
    return {id};
}

std::uint64_t World::StartChild(Routine::Handle parent, Routine::Handle child) {
    if (!child) return 0;
    std::uint64_t id = nextRoutine_++;
    child.promise().id = id;
    ObjectId owner{};
    // The child takes the parent's owner, so StopRoutines and the check for a destroyed owner
    // cover it too.
    for (auto& e : routines_)
        if (e.id == parent.promise().id) owner = e.owner;
    routines_.push_back({id, owner, child, parent.promise().id});
    // Resuming may start more routines and reallocate routines_, so the work goes on with a copy
    // and the entry is searched for again by id.
    RoutineEntry copy = routines_.back();
    copy.handle.resume();
    if (copy.handle.done()) {
        for (std::size_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].id == id) {
                routines_[i].parent = 0;  // the parent continues by itself
                KillRoutine(i);
            }
        return 0;
    }
    return id;
}

// Resumes one routine; when it finishes, a parent waiting on it continues in the same step.
bool World::Resume(RoutineEntry& entry) {
    // Everything needed later is copied first, since entry may refer into routines_ and resume()
    // can move that storage.
    Routine::Handle h = entry.handle;
    std::uint64_t id = entry.id, parent = entry.parent;
    h.resume();
    if (!h.done()) return false;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id) KillRoutine(i);
    if (parent) {
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            auto& p = routines_[i];
            // The parent continues only if it is still alive and waiting for exactly this child.
            // The recursion climbs the chain: if 3 ends and lets 2 finish, 1 resumes as well.
            if (p.id == parent && p.owner && p.handle.promise().wait.kind == Wait::Kind::Child &&
                p.handle.promise().wait.child == id) {
                Resume(p);
                break;
            }
        }
    }
    return true;
}

void World::KillRoutine(std::size_t index) {
    // Marked only: the frame may be running inside it. Frames are freed in RunRoutines.
    auto& e = routines_[index];
    e.owner = {};
}

void World::StopRoutine(RoutineHandle handle) {
    // A null handle (a routine that never started) names nothing; 0 is every top-level parent.
    if (!handle) return;
    // ids grows while it is walked: each routine stopped adds its live children, so stopping a
    // parent also stops the grandchildren.
    std::vector<std::uint64_t> ids{handle.id};
    for (std::size_t k = 0; k < ids.size(); ++k)
        for (std::size_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].id == ids[k] && routines_[i].owner) {
                KillRoutine(i);
            } else if (routines_[i].parent == ids[k] && routines_[i].owner) {
                ids.push_back(routines_[i].id);
            }
}

void World::StopRoutines(const Object& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == owner.id()) KillRoutine(i);
}

std::size_t World::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const RoutineEntry& e) { return bool(e.owner); }));
}

void World::RunRoutines(bool endOfFrame) {
    std::int64_t frame = Time::frameCount();
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.owner) continue;
        if (!detail::Resolve(e.owner)) {
            KillRoutine(i);
            continue;
        }
        const Wait& w = e.handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            // There is no frame test here, so a wait for the end of frame that began earlier in
            // this frame is served by this frame's late pass.
            ready = w.kind == Wait::Kind::EndOfFrame;
        } else if (w.frame < frame) {
            switch (w.kind) {
                case Wait::Kind::None:
                case Wait::Kind::NextFrame: ready = true; break;
                case Wait::Kind::GameSeconds: ready = Time::time() >= w.until - 1e-9; break;
                case Wait::Kind::RealSeconds: ready = Time::unscaledTime() >= w.until - 1e-9; break;
                case Wait::Kind::Predicate: ready = !w.ready || w.ready(); break;
                case Wait::Kind::EndOfFrame:
                // A routine waiting for a child is never resumed from this loop; Resume does that
                // when the child finishes.
                case Wait::Kind::Child: break;
            }
        }
        if (ready) {
            RoutineEntry copy = e;  // Resume may grow the vector
            Resume(copy);
        }
    }
    // Free finished and stopped routines; nothing is running now.
    for (auto& e : routines_)
        if (!e.owner && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- scheduled calls ----

void World::Schedule(Behaviour& owner, std::string name, std::function<void()> call, double delay, double rate) {
    // A negative delay counts as zero, and the due time is in game time. A rate of zero or less
    // makes the call run once.
    scheduled_.push_back({nextScheduled_++, owner.id(), std::move(name), std::move(call),
                          Time::time() + std::max(0.0, delay), rate});
}

void World::CancelScheduled(const Object& owner, const std::string* name) {
    for (auto& s : scheduled_)
        if (s.owner == owner.id() && (!name || s.name == *name)) s.owner = {};
}

bool World::IsScheduled(const Object& owner, std::string_view name) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [&](const Scheduled& s) { return s.owner == owner.id() && s.name == name; });
}

void World::RunScheduled() {
    std::size_t n = scheduled_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!scheduled_[i].owner) continue;
        if (!detail::Resolve(scheduled_[i].owner)) {
            scheduled_[i].owner = {};
            continue;
        }
        if (Time::time() < scheduled_[i].at - 1e-9) continue;
        auto call = scheduled_[i].call;  // the call may schedule more
        // The entry is updated before the call, so the call can cancel itself. Adding the rate to
        // the due time avoids drift: due at 1.0 with rate 0.5 and run at 1.02, it is next due at
        // 1.5, not 1.52.
        if (scheduled_[i].rate > 0)
            scheduled_[i].at += scheduled_[i].rate;
        else
            scheduled_[i].owner = {};
        call();
    }
    std::erase_if(scheduled_, [](const Scheduled& s) { return !s.owner; });
}

}  // namespace engine
