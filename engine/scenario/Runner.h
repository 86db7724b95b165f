#pragma once
// Runs a scenario against the live World: the host calls BeforeFrame() before every World::Step().
// What the engine core cannot do itself (pointer injection, texts of UI objects, screenshots,
// network reachability) arrives as hooks from the host that links those pieces.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Trace.h"
#include "engine/scenario/Script.h"

namespace engine {
class GameObject;
}

namespace engine::scenario {

struct Hooks {
    std::function<void(Vec2)> pointerDown, pointerMove, pointerUp;
    std::function<std::optional<std::string>(GameObject&)> textOf;
    // Screen pixels of an object; when empty or it gives nothing, the main camera's projection.
    std::function<std::optional<Vec2>(GameObject&)> screenPointOf;
    std::function<bool(const std::string& path)> screenshot;
    std::function<void(bool on)> setNetwork;
};

class Runner {
public:
    Runner(Script script, Hooks hooks, std::string baseDir);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Executes steps until one needs frames to pass. Returns false once finished or failed.
    bool BeforeFrame();
    bool finished() const { return finished_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // Steps a layer above the engine adds (the ad stand-ins' "ad ..."), by verb. The handler gets
    // the step's words and the real seconds since the step began; Wait runs it again next frame.
    enum class StepResult { Next, Wait, Fail };
    using StepHandler = std::function<StepResult(const std::vector<std::string>& args, double elapsed,
                                                 std::string& error)>;
    static void AddStep(const std::string& verb, StepHandler handler);
    static void RemoveStep(const std::string& verb);

    // Object lookup used by steps: a path from a scene root, or a name; inactive ones only when asked.
    static GameObject* FindObject(const std::string& pathOrName, bool includeInactive);

private:
    enum class Result { Next, Wait, Fail };
    Result Run(const Step& step);
    Result Fail(const Step& step, const std::string& what);
    std::optional<bool> Holds(const std::vector<std::string>& words, std::size_t& used, std::string& error);
    bool FieldsMatch(const trace::Record& r, const std::vector<std::string>& pairs, std::size_t from) const;
    std::optional<Vec2> ScreenPoint(const std::string& object, std::string& error);

    Script script_;
    Hooks hooks_;
    std::string baseDir_;
    std::size_t next_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::vector<trace::Record> seen_;
    std::vector<std::string> logs_;
    trace::ListenerId listener_ = 0;
    std::uint32_t logSink_ = 0;

    // State of the step in progress.
    bool busy_ = false;
    double until_ = 0;
    double stepStart_ = 0;
    int framesLeft_ = 0;
    Vec2 pointer_, dragFrom_, dragTo_;
    double dragStart_ = 0, dragLength_ = 0;
    bool dragging_ = false, releaseAfter_ = false, tapRelease_ = false;
};

}  // namespace engine::scenario
