// VornFacebook's app events and shares.
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "sdk/facebook/FB.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornFacebook.h"

namespace VornToolKit {
namespace {

using sdk::facebook::FB;

// All four LogEvent overloads end here. Names and values are copied into strings of the SDK's
// list, entries holding monostate are skipped, and a missing valueToSum is passed on as nullopt
// instead of 0.
void Send(std::string_view eventName, std::optional<float> valueToSum, std::span<const EventParam> parameters) {
    FB::Parameters list;
    for (const EventParam& p : parameters)
        if (!std::holds_alternative<std::monostate>(p.value)) list.emplace_back(std::string(p.name), ParamText(p.value));
    Guarded("Facebook LogAppEvent", [&] { FB::LogAppEvent(std::string(eventName), valueToSum, list); });
}

// Passed to both share calls as their result callback; a share without an error text leaves no log
// line.
void OnShared(const FB::ShareResult& result) {
    if (!result.error.empty()) engine::log::Warning("Facebook share failed: " + result.error);
}

}  // namespace

void VornFacebook::LogEvent(std::string_view eventName) {
    Send(eventName, std::nullopt, {});
}

void VornFacebook::LogEvent(std::string_view eventName, std::string_view paramName, const ParamValue& paramValue) {
    // The span points at this local, which is enough because Send copies the name and value text
    // before it returns.
    const EventParam one{paramName, paramValue};
    Send(eventName, std::nullopt, std::span(&one, 1));
}

void VornFacebook::LogEvent(std::string_view eventName, std::span<const EventParam> parameters) {
    Send(eventName, std::nullopt, parameters);
}

void VornFacebook::LogEvent(std::string_view eventName, double valueToSum, std::span<const EventParam> parameters) {
    // Narrowing to float keeps about seven significant digits: 16777217 is sent as 16777216.
    Send(eventName, static_cast<float>(valueToSum), parameters);
}

void VornFacebook::ShareLink(const std::string& url, const std::string& title, const std::string& description,
                             const std::string& photoUrl) {
    Guarded("Facebook ShareLink", [&] { FB::ShareLink(url, title, description, photoUrl, OnShared); });
}

// Needs a main camera and a successful capture; when either is missing it logs a warning and
// shares nothing. The capture stays in a local during the call, because the texture is reached
// through it.
void VornFacebook::ShareScreenshot(const std::string& caption) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::log::Warning("Facebook ShareScreenshot: no main camera; nothing is shared");
    auto shot = engine::CameraCapture::Capture(*camera);
    if (!shot) return engine::log::Warning("Facebook ShareScreenshot: the screen could not be captured");
    ShareCustomImage(shot->texture(), caption);
}

void VornFacebook::ShareCustomImage(const engine::Texture& image, const std::string& caption) {
    Guarded("Facebook SharePhoto", [&] { FB::SharePhoto(image.width(), image.height(), caption, OnShared); });
}

}  // namespace VornToolKit
