/*
 * Plays a parsed scenario one step at a time between the frames of the World. BeforeFrame hands
 * the current step to Run, which answers whether to go on at once, to let a frame pass and be
 * called again with the same step, or to stop with a failure. A step that spans frames keeps its
 * progress in shared members, with busy_ telling its first call from later ones. Conditions are
 * judged against the live scenes and against the trace records and log lines gathered since
 * construction.
 */
#include "engine/scenario/Runner.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::scenario {
namespace {

// Steps that measure seconds read this clock, so a timescale step does not stretch waits, timeouts
// or drags.
double Now() { return Time::unscaledTime(); }

// Shared by all Runners and built on first use, so steps can be added before a Runner exists.
std::map<std::string, Runner::StepHandler>& AddedSteps() {
    static std::map<std::string, Runner::StepHandler> steps;
    return steps;
}

std::optional<double> Number(const std::string& s) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        // stod stops at the first character it cannot use, so the whole word must have been
        // consumed: 2.5 passes, while 2.5s gives nothing.
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::string ValueText(const trace::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return {};
}

bool SameValue(const trace::Value& v, const std::string& want) {
    if (auto* d = std::get_if<double>(&v)) {
        auto w = Number(want);
        // The tolerance is relative above 1 and absolute below: a traced 200 accepts anything less
        // than 0.0002 away, a traced 0.5 anything less than 0.000001 away. A wanted word that is
        // not a number never matches.
        return w && std::fabs(*w - *d) < 1e-6 * std::max(1.0, std::fabs(*d));
    }
    if (std::holds_alternative<bool>(v)) {
        std::string lower = want;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        return ValueText(v) == lower;
    }
    return ValueText(v) == want;
}

// Compound steps become their simple parts, keeping the line number.
std::vector<Step> Expand(std::vector<Step> steps) {
    std::vector<Step> out;
    for (auto& s : steps) {
        if (s.verb == "tap" || s.verb == "tap-at") {
            out.push_back({s.line, s.verb == "tap" ? "press" : "press-at", s.args});
            out.push_back({s.line, "release", {}});
        } else if (s.verb == "drag" && s.args.size() >= 2) {
            // "drag A B 0.5" becomes press A, drag-to B 0.5, release: the seconds belong to the
            // middle part.
            out.push_back({s.line, "press", {s.args[0]}});
            std::vector<std::string> to{s.args[1]};
            if (s.args.size() > 2) to.push_back(s.args[2]);
            out.push_back({s.line, "drag-to", to});
            out.push_back({s.line, "release", {}});
        } else {
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace

Runner::Runner(Script script, Hooks hooks, std::string baseDir)
    : script_(std::move(script)), hooks_(std::move(hooks)), baseDir_(std::move(baseDir)) {
    script_.steps = Expand(std::move(script_.steps));
    // Both callbacks capture this, so the destructor must remove them and the Runner must not be
    // copied. What they gather is never cleared, so a condition can be met by something that
    // happened before its step began.
    listener_ = trace::AddListener([this](const trace::Record& r) { seen_.push_back(r); });
    logSink_ = log::AddSink([this](log::Level, std::string_view text) { logs_.emplace_back(text); });
}

Runner::~Runner() {
    trace::RemoveListener(listener_);
    log::RemoveSink(logSink_);
}

// A word with a slash is a path: its first part must equal a root's name and Transform::Find
// resolves the rest. A plain name is searched through each root's subtree up to the first hit. An
// inactive object, unless asked for, does not end the search, so an active namesake under a later
// root is still found.
GameObject* Runner::FindObject(const std::string& pathOrName, bool includeInactive) {
    auto slash = pathOrName.find('/');
    for (Scene* s : SceneManager::Get().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            GameObject* found = nullptr;
            if (slash != std::string::npos) {
                if (root->name() != pathOrName.substr(0, slash)) continue;
                if (Transform* t = root->transform().Find(pathOrName.substr(slash + 1))) found = &t->gameObject();
            } else {
                root->VisitSubtree(true, [&](GameObject& o) {
                    if (o.name() == pathOrName && (includeInactive || o.activeInHierarchy())) found = &o;
                    return !found;
                });
            }
            if (found && (includeInactive || found->activeInHierarchy())) return found;
        }
    }
    return nullptr;
}

std::optional<Vec2> Runner::ScreenPoint(const std::string& object, std::string& error) {
    GameObject* go = FindObject(object, false);
    if (!go) {
        error = "no active object '" + object + "'";
        return std::nullopt;
    }
    if (hooks_.screenPointOf)
        if (auto p = hooks_.screenPointOf(*go)) return p;
    Camera* cam = Camera::main();
    if (!cam) {
        error = "no main camera to project '" + object + "'";
        return std::nullopt;
    }
    return cam->WorldToScreenPoint(go->transform().position()).xy();
}

bool Runner::FieldsMatch(const trace::Record& r, const std::vector<std::string>& words, std::size_t from) const {
    for (std::size_t i = from; i < words.size(); ++i) {
        // Split at the first '=', so the value may hold more of them: key=a=b compares field key
        // with a=b.
        auto eq = words[i].find('=');
        if (eq == std::string::npos) return false;
        const trace::Value* v = r.Find(words[i].substr(0, eq));
        if (!v || !SameValue(*v, words[i].substr(eq + 1))) return false;
    }
    return true;
}

// Gives true or false when the condition can be judged, and nothing, with error set, when it is
// malformed or unsupported. The difference matters to Run: false lets wait-until go on waiting,
// nothing fails the step at once.
std::optional<bool> Runner::Holds(const std::vector<std::string>& w, std::size_t& used, std::string& error) {
    auto need = [&](std::size_t n) {
        if (w.size() >= n) return true;
        error = "condition '" + (w.empty() ? std::string() : w[0]) + "' needs " + std::to_string(n - 1) + " argument(s)";
        return false;
    };
    if (!need(2)) return std::nullopt;
    const std::string& kind = w[0];
    used = 2;
    if (kind == "not") {
        // The inner call counts only its own words, hence the extra one for "not": "not active
        // Door" gives 2 inside and 3 here. An inner error is passed on, not negated into true.
        std::vector<std::string> rest(w.begin() + 1, w.end());
        auto inner = Holds(rest, used, error);
        ++used;
        if (!inner) return std::nullopt;
        return !*inner;
    }
    if (kind == "active") return FindObject(w[1], false) != nullptr;
    // Also holds when no such object exists at all.
    if (kind == "inactive") return FindObject(w[1], false) == nullptr;
    if (kind == "exists") return FindObject(w[1], true) != nullptr;
    if (kind == "scene") return SceneManager::Get().GetActiveScene().name() == w[1];
    if (kind == "log") {
        return std::any_of(logs_.begin(), logs_.end(), [&](const std::string& l) { return l.find(w[1]) != std::string::npos; });
    }
    if (kind == "text" || kind == "text-contains") {
        if (!need(3)) return std::nullopt;
        used = 3;
        if (!hooks_.textOf) {
            error = "texts cannot be read in this build";
            return std::nullopt;
        }
        // Inactive objects are read too. A missing object or one without text is merely false, so
        // wait-until can wait for it to appear.
        GameObject* go = FindObject(w[1], true);
        if (!go) return false;
        auto text = hooks_.textOf(*go);
        if (!text) return false;
        return kind == "text" ? *text == w[2] : text->find(w[2]) != std::string::npos;
    }
    if (kind == "event" || kind == "trace") {
        // The remaining words are field=value pairs that a single record must satisfy together.
        // "event level_done stars=3" needs an analytics record named level_done whose stars is 3;
        // "trace" goes by the record's kind instead.
        used = w.size();
        for (const auto& r : seen_) {
            if (kind == "event") {
                const trace::Value* name = r.Find("name");
                if (r.kind != "analytics" || !name || ValueText(*name) != w[1]) continue;
            } else if (r.kind != w[1]) {
                continue;
            }
            if (FieldsMatch(r, w, 2)) return true;
        }
        return false;
    }
    error = "unknown condition '" + kind + "'";
    return std::nullopt;
}

Runner::Result Runner::Fail(const Step& step, const std::string& what) {
    failure_ = script_.file + ":" + std::to_string(step.line) + ": " + step.verb + ": " + what;
    return Result::Fail;
}

// busy_ is false when a step is first run and true when it is run again after a frame. A branch
// must leave it false when it returns Next, or the following step would take itself for already
// started.
Runner::Result Runner::Run(const Step& s) {
    const auto& a = s.args;
    std::string error;
    auto arg = [&](std::size_t i) -> std::optional<double> { return i < a.size() ? Number(a[i]) : std::nullopt; };

    if (s.verb == "wait") {
        auto secs = arg(0);
        if (!secs) return Fail(s, "expects seconds");
        if (!busy_) until_ = Now() + *secs;
        busy_ = Now() < until_ - 1e-9;
        return busy_ ? Result::Wait : Result::Next;
    }
    if (s.verb == "wait-frames") {
        auto n = arg(0);
        if (!n) return Fail(s, "expects a frame count");
        if (!busy_) framesLeft_ = static_cast<int>(*n);
        // Tested before it is lowered: "wait-frames 2" waits with 2 and 1 left and goes on with 0,
        // so exactly two frames pass. A count of 0 takes none.
        busy_ = framesLeft_-- > 0;
        return busy_ ? Result::Wait : Result::Next;
    }
    if (s.verb == "wait-until" || s.verb == "expect") {
        std::vector<std::string> cond = a;
        double timeout = 10;
        if (cond.size() >= 2 && cond[cond.size() - 2] == "timeout") {
            auto t = Number(cond.back());
            if (!t) return Fail(s, "timeout expects seconds");
            timeout = *t;
            cond.resize(cond.size() - 2);
        }
        std::size_t used = 0;
        // Judged before the clock is looked at, so a condition that comes true on the very frame
        // the time runs out still passes.
        auto holds = Holds(cond, used, error);
        if (!holds) return Fail(s, error);
        if (*holds) {
            busy_ = false;
            return Result::Next;
        }
        if (s.verb == "expect") return Fail(s, "does not hold");
        if (!busy_) {
            busy_ = true;
            until_ = Now() + timeout;
        }
        if (Now() >= until_) {
            busy_ = false;
            return Fail(s, "timed out after " + std::to_string(timeout) + " s");
        }
        return Result::Wait;
    }
    bool pointerStep = s.verb == "press" || s.verb == "press-at" || s.verb == "release" ||
                       s.verb.rfind("drag-", 0) == 0 || s.verb == "pointer";
    if (pointerStep && !(hooks_.pointerDown && hooks_.pointerMove && hooks_.pointerUp))
        return Fail(s, "pointer input is not available in this build");
    if (s.verb == "press" || s.verb == "press-at") {
        // Second call, one frame after pointerDown was sent. That frame lets the World see the
        // press before a release or drag follows.
        if (busy_) {
            busy_ = false;
            return Result::Next;
        }
        std::optional<Vec2> p;
        if (s.verb == "press") {
            if (a.empty()) return Fail(s, "expects an object");
            p = ScreenPoint(a[0], error);
        } else if (arg(0) && arg(1)) {
            p = Vec2{static_cast<float>(*arg(0)), static_cast<float>(*arg(1))};
        } else {
            error = "expects X Y";
        }
        if (!p) return Fail(s, error);
        pointer_ = *p;
        hooks_.pointerDown(pointer_);
        busy_ = true;
        return Result::Wait;
    }
    if (s.verb == "pointer") {
        // A recorded pointer event: delivered now, taking no frame of its own.
        if (a.size() != 3 || !arg(1) || !arg(2) || (a[0] != "down" && a[0] != "move" && a[0] != "up"))
            return Fail(s, "expects down|move|up X Y");
        pointer_ = Vec2{static_cast<float>(*arg(1)), static_cast<float>(*arg(2))};
        (a[0] == "down" ? hooks_.pointerDown : a[0] == "move" ? hooks_.pointerMove : hooks_.pointerUp)(pointer_);
        return Result::Next;
    }
    if (s.verb == "release") {
        if (busy_) {
            busy_ = false;
            return Result::Next;
        }
        hooks_.pointerUp(pointer_);
        busy_ = true;
        return Result::Wait;
    }
    if (s.verb == "drag-to" || s.verb == "drag-to-at" || s.verb == "drag-by") {
        if (!busy_) {
            std::optional<Vec2> to;
            std::size_t secondsAt = 1;
            if (s.verb == "drag-to") {
                if (a.empty()) return Fail(s, "expects an object");
                to = ScreenPoint(a[0], error);
            } else if (arg(0) && arg(1)) {
                Vec2 v{static_cast<float>(*arg(0)), static_cast<float>(*arg(1))};
                to = s.verb == "drag-by" ? pointer_ + v : v;
                secondsAt = 2;
            } else {
                error = "expects X Y";
            }
            if (!to) return Fail(s, error);
            dragFrom_ = pointer_;
            dragTo_ = *to;
            dragStart_ = Now();
            dragLength_ = arg(secondsAt).value_or(0.25);
            busy_ = true;
            dragging_ = false;
        }
        // dragging_ is set once the move to the target has been sent, so this runs a frame later,
        // and a following release happens where the pointer already rests.
        if (dragging_) {
            busy_ = dragging_ = false;
            return Result::Next;
        }
        // With 0.25 s and frames of 0.1 s, moves go out at 0, 0.4 and 0.8 of the way and then at
        // 1, cut from 1.2. A length of zero or less jumps there in one move and avoids the
        // division.
        double t = dragLength_ <= 0 ? 1 : std::min(1.0, (Now() - dragStart_) / dragLength_);
        pointer_ = dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(t);
        hooks_.pointerMove(pointer_);
        dragging_ = t >= 1;
        return Result::Wait;
    }
    if (s.verb == "pause" || s.verb == "resume") {
        World::Get().SetApplicationPause(s.verb == "pause");
        return Result::Next;
    }
    if (s.verb == "focus" || s.verb == "network") {
        if (a.empty() || (a[0] != "on" && a[0] != "off")) return Fail(s, "expects on or off");
        bool on = a[0] == "on";
        if (s.verb == "focus") {
            World::Get().SetApplicationFocus(on);
        } else {
            if (!hooks_.setNetwork) return Fail(s, "network control is not available in this build");
            hooks_.setNetwork(on);
        }
        return Result::Next;
    }
    if (s.verb == "timescale") {
        auto x = arg(0);
        if (!x) return Fail(s, "expects a number");
        Time::SetTimeScale(static_cast<float>(*x));
        return Result::Next;
    }
    if (s.verb == "screenshot") {
        if (a.empty()) return Fail(s, "expects a file");
        if (!hooks_.screenshot) return Fail(s, "screenshots are not available in this build");
        std::string path = a[0].front() == '/' ? a[0] : baseDir_ + "/" + a[0];
        if (!hooks_.screenshot(path)) return Fail(s, "could not write '" + path + "'");
        return Result::Next;
    }
    if (s.verb == "log") {
        std::string text;
        for (const auto& w : a) text += (text.empty() ? "" : " ") + w;
        log::Info(text);
        return Result::Next;
    }
    // Looked up last, so an added step cannot replace a built-in verb. A handler must not remove
    // its own verb while it runs, as that would destroy the function being called.
    if (auto it = AddedSteps().find(s.verb); it != AddedSteps().end()) {
        if (!busy_) stepStart_ = Now();
        const StepResult r = it->second(a, Now() - stepStart_, error);
        busy_ = r == StepResult::Wait;
        if (r == StepResult::Fail) return Fail(s, error);
        return busy_ ? Result::Wait : Result::Next;
    }
    return Fail(s, "unknown step");
}

void Runner::AddStep(const std::string& verb, StepHandler handler) {
    AddedSteps()[verb] = std::move(handler);
}

void Runner::RemoveStep(const std::string& verb) {
    AddedSteps().erase(verb);
}

// One call may run several steps. A tap spans two frames: the press goes out before the first, the
// release before the second, and the next step starts before the third. The end is noticed only
// when no step is left, so a last step that waits still gets its frame.
bool Runner::BeforeFrame() {
    while (!finished_ && failure_.empty()) {
        if (next_ >= script_.steps.size()) {
            finished_ = true;
            break;
        }
        Result r = Run(script_.steps[next_]);
        if (r == Result::Wait) return true;
        if (r == Result::Fail) break;
        ++next_;
    }
    return false;
}

}  // namespace engine::scenario
