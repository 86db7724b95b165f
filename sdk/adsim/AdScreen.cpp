/*
 * Keeps the state of the simulated ad screen, which is at most one full-screen advert plus banner
 * views by key, and has AdOverlay draw it. ShowFullScreen stores the advert and hooks Tick into
 * the world's input phase; Tick refreshes the countdown and, with auto-close on, ends the advert.
 * Automatic and pressed closing both go through Close, which reports back to the caller. Views are
 * drawn again whenever their data changes.
 */
#include "sdk/adsim/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "sdk/adsim/AdOverlay.h"
#include "sdk/standin/PerRun.h"
#include "sdk/standin/WorldHooks.h"

namespace sdk::adsim {
namespace {

// Held outside State, so it is a setting of the process and not of one run.
bool autoClose = true;

struct State {
    std::optional<FullScreenShow> show;
    double started = 0;
    std::uint64_t nextKey = 0;
    struct View {
        std::string label;
        engine::Rect pixels;
        bool visible = false;
        std::function<void()> collapsed;  // set while expanded
    };
    std::map<std::uint64_t, View> views;
    AdOverlay overlay;
    standin::WorldHooks hooks;  // before the overlay goes, so no hook runs on a torn-down one
};

standin::PerRun<State>& run() {
    static standin::PerRun<State> state;
    return state;
}

// The tiny addition makes up for rounding, so a difference that lands a hair under 5 still counts
// as 5 seconds.
double Elapsed(const State& s) {
    return engine::Time::unscaledTime() - s.started + 1e-9;
}

void Trace(const FullScreenShow& show, const char* what) {
    engine::trace::Emit("ad_screen", {{"call", std::string(what)},
                                      {"network", show.network},
                                      {"format", show.format}});
}

// Needs an advert on screen. The show is moved out and the page hidden before the callback runs,
// so `closed` can start the next advert at once. Whether it was watched is worked out first,
// because a new show would overwrite the start time.
void Close(State& s) {
    FullScreenShow show = std::move(*s.show);
    const bool watched = Elapsed(s) >= show.watchTime;
    s.show.reset();
    s.overlay.HideFullScreen();
    engine::trace::Emit("ad_screen", {{"call", std::string("close")},
                                      {"network", show.network},
                                      {"format", show.format},
                                      {"watched", watched}});
    if (show.closed) show.closed(watched);
}

void Tick(State& s) {
    if (!s.show) return;
    const double elapsed = Elapsed(s);
    if (autoClose && elapsed >= s.show->watchTime) return Close(s);
    const double left = s.show->closeButtonAfter - elapsed;
    const double toEnd = s.show->watchTime - elapsed;
    // With a close button after 5 s and a watch time of 15 s, 2.3 s in reads "Close in 3 s" and 7
    // s in reads "Ends in 8 s". "Ad complete" appears only with auto-close off, as otherwise Close
    // has already run.
    std::string text = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                       : toEnd > 0 ? "Ends in " + std::to_string(static_cast<int>(std::ceil(toEnd))) + " s"
                                   : "Ad complete";
    s.overlay.UpdateFullScreen(text, left <= 0);
}

}  // namespace

bool AdScreen::ShowFullScreen(FullScreenShow show) {
    State& s = run().Get();
    if (s.show) return false;
    // Added only when the hooks are not yet in the current world, so later adverts there share one
    // Tick.
    if (!s.hooks.inCurrentWorld()) s.hooks.Add(engine::World::Phase::Input, [&s] { Tick(s); });
    s.started = engine::Time::unscaledTime();
    s.show = std::move(show);
    Trace(*s.show, "show");
    s.overlay.ShowFullScreen(
        s.show->network + " " + s.show->format,
        [] {
            std::string why;
            PressClose(why);
        },
        [] {
            std::string why;
            Click(why);
        });
    // Fills in the countdown without waiting for the next input phase. With auto-close on and a
    // watch time of 0, the advert closes here and `closed` runs before this returns true.
    Tick(s);
    return true;
}

bool AdScreen::fullScreenShowing() {
    return run().Get().show.has_value();
}

std::string AdScreen::fullScreenLabel() {
    const State& s = run().Get();
    return s.show ? s.show->network + " " + s.show->format : std::string();
}

double AdScreen::countdown() {
    State& s = run().Get();
    return s.show ? std::max(0.0, s.show->closeButtonAfter - Elapsed(s)) : 0;
}

bool AdScreen::PressClose(std::string& why) {
    State& s = run().Get();
    if (!s.show) {
        why = "no advert is on screen";
        return false;
    }
    if (Elapsed(s) < s.show->closeButtonAfter) {
        why = "the close button is not there yet";
        return false;
    }
    Close(s);
    return true;
}

// Reports the click but leaves the advert up, so a further click runs the callback again.
bool AdScreen::Click(std::string& why) {
    State& s = run().Get();
    if (!s.show) {
        why = "no advert is on screen";
        return false;
    }
    Trace(*s.show, "click");
    if (s.show->clicked) s.show->clicked();
    return true;
}

namespace {
void Draw(State& s, std::uint64_t key) {
    const State::View& v = s.views[key];
    // The collapse control captures the key rather than the view, so a press looks up the view as
    // it is then.
    s.overlay.PutView(key, v.label, v.pixels, v.visible, v.collapsed != nullptr,
                      [key] { AdScreen::CollapseView(key); });
}
}  // namespace

// Leaves `collapsed` alone, so an expanded banner that is moved or relabelled stays expanded.
void AdScreen::PutView(std::uint64_t key, const std::string& label, engine::Rect pixels, bool visible) {
    State& s = run().Get();
    State::View& v = s.views[key];
    v.label = label;
    v.pixels = pixels;
    v.visible = visible;
    Draw(s, key);
}

void AdScreen::ExpandView(std::uint64_t key, std::function<void()> collapsed) {
    State& s = run().Get();
    // A non-empty function is what marks a view as expanded, so an empty callback is swapped for
    // one that does nothing.
    s.views[key].collapsed = collapsed ? std::move(collapsed) : [] {};
    Draw(s, key);
}

bool AdScreen::viewExpanded(std::uint64_t key) {
    const State& s = run().Get();
    auto it = s.views.find(key);
    return it != s.views.end() && it->second.collapsed != nullptr;
}

bool AdScreen::CollapseView(std::uint64_t key) {
    State& s = run().Get();
    auto it = s.views.find(key);
    if (it == s.views.end() || !it->second.collapsed) return false;
    // The callback is taken out and the view redrawn before it runs. It therefore runs once per
    // expansion, sees the view collapsed, and may even remove the view.
    auto collapsed = std::move(it->second.collapsed);
    it->second.collapsed = nullptr;
    Draw(s, key);
    collapsed();
    return true;
}

void AdScreen::RemoveView(std::uint64_t key) {
    State& s = run().Get();
    s.views.erase(key);
    s.overlay.RemoveView(key);
}

bool AdScreen::viewVisible(std::uint64_t key) {
    const State& s = run().Get();
    auto it = s.views.find(key);
    return it != s.views.end() && it->second.visible;
}

std::uint64_t AdScreen::NewViewKey() {
    // Counts up before returning, so the first key is 1.
    return ++run().Get().nextKey;
}

void AdScreen::SetAutoClose(bool on) {
    autoClose = on;
}

}  // namespace sdk::adsim
