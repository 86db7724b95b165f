#pragma once
// The running engine: scenes, the frame loop, routines and scheduled calls, frame hooks for the
// other engine pieces (input, physics, tweens, rendering, the key-value commit) and the
// application hooks. One World exists at a time; tests create one per test.
//
// One frame: scene loads -> Input hooks -> Physics hooks -> Start of newly enabled behaviours
// -> Update -> routines and scheduled calls -> Tweens hooks -> LateUpdate -> deferred destroys
// -> Render hooks -> end-of-frame routines -> Commit hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
template <class T>
class LiveList;
namespace detail {
class LiveListBase;
}

// Platform settings a game sets at start-up.
struct Application {
    static inline int targetFrameRate = -1;
    static inline int vSyncCount = 1;
    static inline bool isPlaying = true;
};

class World {
public:
    enum class Phase { Input, Physics, Tweens, Render, Commit, Count };
    using HookId = std::uint32_t;

    explicit World(std::unique_ptr<Clock> clock = nullptr);  // null: a 60 fps virtual clock
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static World* TryGet();
    // Distinct for every World of the process: class-wide state that belongs to one run keys on it.
    std::uint64_t serial() const { return serial_; }

    void Step();
    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds);
    // Steps until ready() or the real-time budget runs out; returns ready().
    bool StepUntil(const std::function<bool()>& ready, double maxSeconds);

    Clock& clock() { return *clock_; }
    SceneManager& scenes() { return scenes_; }

    HookId AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);
    void Quit();
    bool isPaused() const { return paused_; }
    bool quitRequested() const { return quit_; }
    Event<bool> applicationFocus;
    Event<bool> applicationPause;
    Event<> applicationQuit;

    // The live behaviours of T (engine/core/LiveList.h).
    template <class T>
    LiveList<T>& Live();

    // Lifecycle plumbing used by GameObject and Behaviour.
    void Enlist(Behaviour& b);
    void Delist(Behaviour& b);
    // Each time a behaviour becomes live or stops being live.
    void NoteLive(Behaviour& b, bool live);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Object& owner);
    std::size_t routineCount() const;
    // Runs a child routine for an awaiting parent; returns its id, or 0 if it already finished.
    std::uint64_t StartChild(Routine::Handle parent, Routine::Handle child);

    void Schedule(Behaviour& owner, std::string name, std::function<void()> call, double delay, double rate);
    void CancelScheduled(const Object& owner, const std::string* name);
    bool IsScheduled(const Object& owner, std::string_view name) const;

private:
    struct RoutineEntry {
        std::uint64_t id;
        ObjectId owner;
        Routine::Handle handle;
        std::uint64_t parent = 0;
    };
    struct Scheduled {
        std::uint64_t id;
        ObjectId owner;
        std::string name;
        std::function<void()> call;
        double at, rate;
    };
    struct Hook {
        HookId id;
        Phase phase;
        std::function<void()> fn;
    };

    void RunHooks(Phase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame);
    void RunScheduled();
    void RunDestroys();
    void Compact();
    bool Resume(RoutineEntry& e);
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    void KillRoutine(std::size_t index);
    detail::LiveListBase& Follow(std::uint32_t type, std::unique_ptr<detail::LiveListBase> list);

    std::unique_ptr<Clock> clock_;
    SceneManager scenes_;
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    std::vector<Behaviour*> starting_;
    std::vector<Behaviour*> updating_;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<detail::LiveListBase>>> live_;
    bool listsDirty_ = false;
    std::vector<ObjectId> destroyQueue_;
    std::vector<RoutineEntry> routines_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextRoutine_ = 1;
    std::uint64_t nextScheduled_ = 1;
    bool paused_ = false, quit_ = false;
    World* previous_ = nullptr;
    std::uint64_t serial_;
};

}  // namespace engine
