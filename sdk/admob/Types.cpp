/*
 * Turns AdMob values into text, looks up request extras and works out the banner sizes that depend
 * on the screen. The ToString methods build on each other, a ResponseInfo joining the text of its
 * adapters. Both computed sizes go through ScreenDp, which reads the screen when called, so an
 * AdSize keeps the numbers of that moment.
 */
#include "sdk/admob/Types.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"

namespace sdk::admob {

std::string AdapterResponseInfo::ToString() const {
    return "{ \"Adapter\": \"" + adapter_class_name + "\", \"Ad Source Name\": \"" + ad_source_name +
           "\", \"Ad Source ID\": \"" + ad_source_id + "\", \"Latency\": " +
           std::to_string(latency_millis) + " }";
}

std::string ResponseInfo::ToString() const {
    std::string responses;
    for (const auto& r : adapter_responses) responses += (responses.empty() ? "" : ", ") + r.ToString();
    return "{ \"Response ID\": \"" + response_id + "\", \"Mediation Adapter Class Name\": \"" +
           mediation_adapter_class_name + "\", \"Adapter Responses\": [" + responses + "] }";
}

std::string AdError::ToString() const {
    return "{ \"Code\": " + std::to_string(code) + ", \"Message\": \"" + message +
           "\", \"Domain\": \"" + domain + "\" }";
}

const char* PrecisionName(AdValuePrecision precision) {
    switch (precision) {
        case AdValuePrecision::Unknown: return "Unknown";
        case AdValuePrecision::Estimated: return "Estimated";
        case AdValuePrecision::PublisherProvided: return "PublisherProvided";
        case AdValuePrecision::Precise: return "Precise";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* AdapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

std::string AdRequest::extra(const std::string& key) const {
    auto adapter = extras.find(kAdMobAdapter);
    if (adapter == extras.end()) return {};
    auto it = adapter->second.find(key);
    return it == adapter->second.end() ? std::string() : it->second;
}

namespace {
// A dpi of zero or less counts as density 1, so ScreenDp never divides by zero. At 480 dpi the
// density is 3 and 1080 pixels make 360 dp.
float Density() {
    const float dpi = engine::Screen::dpi();
    return dpi > 0 ? dpi / 160.f : 1.f;
}
int ScreenDp(int pixels) {
    return static_cast<int>(std::lround(pixels / Density()));
}
}  // namespace

AdSize AdSize::SmartBanner() {
    const int heightDp = ScreenDp(engine::Screen::height());
    return {ScreenDp(engine::Screen::width()), heightDp <= 400 ? 32 : heightDp <= 720 ? 50 : 90,
            Type::Smart};
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    const int w = width == kFullWidth ? ScreenDp(engine::Screen::width()) : width;
    // As the real SDK: about 15 % of the width, 50 to 90 dp, and no more than 15 % of the height.
    const int cap = std::max(50, ScreenDp(engine::Screen::height()) * 15 / 100);
    // The cap is at least 50, because std::clamp needs its upper bound no lower than its lower
    // one. On a 360 × 640 dp screen the cap is 96, the bound 90 and the height 54.
    const int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, std::min(90, cap));
    return {w, h, Type::AnchoredAdaptive};
}

}  // namespace sdk::admob
