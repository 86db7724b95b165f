/*
 * Simulates a device from a profile held in one process-wide state. Apply stores the profile and
 * passes its values on to Network and Screen; the service calls log and trace what was asked for,
 * and links also go to an opener if one is set. Permission requests are the one delayed part: they
 * queue with a due time, and Update, run each frame once Attach has hooked it into a World,
 * delivers the answers.
 */
#include "engine/device/Device.h"

#include "engine/core/Camera.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/web/Network.h"

namespace engine {
namespace {

constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

struct PendingAnswer {
    // On the same clock as State::now, the time last passed to Update.
    double due;
    std::function<void(bool)> onAnswer;
};

struct State {
    DeviceProfile profile;
    std::string absoluteURL;
    Device::UrlOpener opener;
    std::vector<PendingAnswer> pending;
    double now = 0;
};

State& state() {
    // Built on first use, so it is ready even if a static initialiser elsewhere calls into Device.
    static State s;
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast matters because std::tolower is undefined for negative values, which a
               // plain char can hold for bytes above 0x7f.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsPackageName(std::string_view id) {
    // The id is appended to a query string as it stands, so characters with a meaning there are
    // kept out: "a.b&c=1" is rejected because of '&' and '='.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

}  // namespace

std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Light:
            return "Light";
        case HapticType::Medium:
            return "Medium";
        case HapticType::Heavy:
            return "Heavy";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Light";
}

bool IsOpenableUrl(std::string_view url) {
    // The unsigned cast keeps UTF-8 bytes from 0x80 up out of the control range, where a signed
    // char would put them as negatives.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

void Device::Load(const std::string& path) {
    Apply(LoadDeviceProfile(path));
}

void Device::Apply(DeviceProfile profile) {
    State& s = state();
    s.profile = std::move(profile);
    // Applying a profile replaces any deep link received so far with the profile's launch link.
    s.absoluteURL = s.profile.launchUrl;
    Network::SetReachable(s.profile.network);
    const DeviceProfile& p = s.profile;
    Screen::Set(p.screenWidth, p.screenHeight, p.dpi);
    Screen::SetSafeArea(p.safeArea);
    log::Info("device: " + p.name + ", " + std::to_string(p.screenWidth) + "x" +
              std::to_string(p.screenHeight) + " px, " + std::to_string(static_cast<int>(p.dpi)) +
              " dpi, " + std::string(SystemLanguageName(p.language)) + ", " + p.platform + " " +
              std::to_string(p.androidSdkLevel));
    trace::Emit("device", {{"name", p.name},
                           {"width", std::int64_t{p.screenWidth}},
                           {"height", std::int64_t{p.screenHeight}},
                           {"dpi", double{p.dpi}},
                           {"language", std::string(SystemLanguageName(p.language))},
                           {"network", p.network}});
}

const DeviceProfile& Device::profile() {
    return state().profile;
}

void Device::Vibrate(HapticType type) {
    std::string name(HapticTypeName(type));
    log::Info("device: haptic " + name);
    trace::Emit("haptic", {{"type", name}});
}

bool Device::OpenURL(std::string_view url) {
    std::string link(url);
    if (!IsOpenableUrl(link)) {
        log::Error("device: refusing to open '" + link +
                   "': only http, https and market links are opened");
        return false;
    }
    log::Info("device: open URL " + link);
    trace::Emit("open_url", {{"url", link}});
    // The opener is optional and its outcome is not reported back: true means the link was
    // accepted, not that something opened it.
    if (state().opener) state().opener(link);
    return true;
}

bool Device::OpenStorePage(std::string_view applicationId) {
    if (!IsPackageName(applicationId)) {
        log::Error("device: '" + std::string(applicationId) +
                   "' is not an application id; no store page opened");
        return false;
    }
    return OpenURL(std::string(kStorePage) + std::string(applicationId));
}

void Device::SetUrlOpener(UrlOpener opener) {
    state().opener = std::move(opener);
}

void Device::RequestNotificationPermission(std::function<void(bool granted)> onAnswer) {
    State& s = state();
    log::Info(std::string("device: asking for ") + kNotificationPermission);
    trace::Emit("permission_request", {{"name", std::string(kNotificationPermission)}});
    // The delay counts from the last Update, not from the call itself. With now at 10.0 and a
    // delay of 0.5, the answer comes at the first Update whose time is 10.5 or more.
    s.pending.push_back({s.now + s.profile.permissionAnswerDelay, std::move(onAnswer)});
}

const std::string& Device::absoluteURL() {
    return state().absoluteURL;
}

void Device::ActivateDeepLink(std::string url) {
    State& s = state();
    // Stored before the event fires, so listeners that read absoluteURL() see the new link.
    s.absoluteURL = url;
    log::Info("device: deep link " + url);
    trace::Emit("deep_link", {{"url", url}});
    deepLinkActivated.Invoke(url);
}

void Device::Update(double now) {
    State& s = state();
    s.now = now;
    std::vector<PendingAnswer> due;
    // Requests still waiting stay in front and the due ones move to the back. The stable version
    // keeps both groups in the order they were asked.
    auto split = std::stable_partition(s.pending.begin(), s.pending.end(),
                                       [now](const PendingAnswer& a) { return a.due > now; });
    std::move(split, s.pending.end(), std::back_inserter(due));
    s.pending.erase(split, s.pending.end());
    // Answers may ask again; those wait for a later Update.
    for (PendingAnswer& answer : due) {
        // Read for each answer at delivery, so a profile applied after the request decides the
        // outcome.
        bool granted = s.profile.grantsNotificationPermission;
        log::Info(std::string("device: ") + kNotificationPermission +
                  (granted ? " granted" : " denied"));
        trace::Emit("permission",
                    {{"name", std::string(kNotificationPermission)}, {"granted", granted}});
        if (answer.onAnswer) answer.onAnswer(granted);
    }
}

std::uint32_t Device::Attach(World& world) {
    // Unscaled time keeps the answers coming at the real pace when game time is slowed. The
    // returned id can be given to World::RemoveHook.
    return world.AddHook(World::Phase::Input, [] { Update(Time::unscaledTime()); });
}

void Device::Reset() {
    State& s = state();
    s.pending.clear();
    s.opener = {};
    s.now = 0;
    Apply(DeviceProfile{});
}

}  // namespace engine
