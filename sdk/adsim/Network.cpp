/*
 * Decides how each simulated load and show turns out, from the profile's rates, one seeded random
 * stream and any scripted step. Deliveries wait on After, and Raise then passes the caller's
 * callbacks to the callback thread.
 */
#include "sdk/adsim/Network.h"

#include <utility>

#include "sdk/standin/Seeded.h"

namespace sdk::adsim {

// The seed uses name_, not the moved-from parameter; name_ is declared before random_ and so is
// already set.
Network::Network(std::string name, NetworkProfile profile, std::uint64_t seed)
    : name_(std::move(name)),
      profile_(std::move(profile)),
      random_(standin::SeededRandom(seed, name_ + "_ads")) {}

// Advances the stream that loads and shows use, so an extra draw changes later outcomes.
std::uint64_t Network::Draw() {
    return random_();
}

const ScriptStep* Network::Scripted(Format format, const char* on, int number) const {
    for (const ScriptStep& s : profile_.script)
        if (s.format == FormatKey(format) && s.on == on && s.count == number) return &s;
    return nullptr;
}

LoadOutcome Network::NextLoad(Format format) {
    const FormatProfile& f = profile_.format(format);
    LoadOutcome out;
    out.number = ++loads_[format];
    // Every draw happens whatever the script says, so a scripted step changes only its own load.
    const double fill = std::uniform_real_distribution<double>(0, 1)(random_);
    const double latency = std::uniform_real_distribution<double>(f.latencyMin, f.latencyMax)(random_);
    const std::uint64_t pick = random_();
    out.filled = fill < f.fillRate;
    out.latency = latency;
    // One number serves both choices, the ad source using it without its low 8 bits. Both lists
    // need at least one entry, as their size is the divisor.
    out.error = f.failures[pick % f.failures.size()];
    out.adSource = f.adSources[(pick >> 8) % f.adSources.size()];
    if (const ScriptStep* s = Scripted(format, "load", out.number)) {
        out.filled = !s->fail;
        // An error code of -1 or a negative latency in the step keeps the drawn value.
        if (s->error.code != -1) out.error = s->error;
        if (s->latency >= 0) out.latency = s->latency;
    }
    return out;
}

ShowOutcome Network::NextShow(Format format) {
    const FormatProfile& f = profile_.format(format);
    ShowOutcome out;
    out.number = ++shows_[format];
    out.fails = std::uniform_real_distribution<double>(0, 1)(random_) < f.showFailureRate;
    out.error = f.showFailure;
    out.watchTime = f.watchTime;
    out.closeButtonAfter = f.closeButtonAfter;
    out.revenue = f.revenue;
    if (const ScriptStep* s = Scripted(format, "show", out.number)) {
        out.fails = s->fail;
        if (s->error.code != -1) out.error = s->error;
        if (s->watchTime >= 0) out.watchTime = s->watchTime;
        out.rewardAfterClose = s->rewardAfterClose;
        out.repeatCallbacks = s->repeatCallbacks;
    }
    // A scripted watch time can be shorter than the countdown: with 3 s against 5 s, the button
    // comes at 3 s.
    if (out.closeButtonAfter > out.watchTime) out.closeButtonAfter = out.watchTime;
    return out;
}

void Network::After(double seconds, std::function<void()> sdkSide) {
    deliveries_.After(seconds, std::move(sdkSide));
}

void Network::Raise(const std::shared_ptr<Gate>& gate, std::function<void()> callerSide) {
    thread_.Post(onWorker(), gate, std::move(callerSide));
}

}  // namespace sdk::adsim
