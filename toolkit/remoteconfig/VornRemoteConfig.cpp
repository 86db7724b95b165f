/*
 * Collects custom key/value defaults as text, merges them with the list from the settings, and
 * answers typed reads from the merged list. Every SetDefault overload turns its value into text
 * and goes through SetRuntimeCustomConfig, which fills runtimeCustomRemoteConfigs. Initialize
 * copies that list into customRemoteConfigs, the only one the getters search, so a key registered
 * but not yet merged reads as unregistered. SetFetchDone closes the sequence by raising the done
 * event once.
 */
#include "toolkit/remoteconfig/VornRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/text/Parse.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/remoteconfig/FirebaseSettings.h"

namespace VornToolKit {

bool VornRemoteConfig::SetDefault(std::string_view key, std::string_view value) {
    return SetRuntimeCustomConfig(key, value);
}
bool VornRemoteConfig::SetDefault(std::string_view key, int value) {
    // Widened to 64 bits first, so an int and a std::int64_t of equal value register the same
    // text.
    return SetRuntimeCustomConfig(key, RemoteText(std::int64_t{value}));
}
bool VornRemoteConfig::SetDefault(std::string_view key, bool value) {
    return SetRuntimeCustomConfig(key, RemoteText(value));
}
bool VornRemoteConfig::SetDefault(std::string_view key, std::int64_t value) {
    return SetRuntimeCustomConfig(key, RemoteText(value));
}
bool VornRemoteConfig::SetDefault(std::string_view key, float value) {
    return SetRuntimeCustomConfig(key, RemoteText(value));
}

bool VornRemoteConfig::SetRuntimeCustomConfig(std::string_view key, std::string_view value) {
    if (key.empty()) {
        Debug("[ERROR] Set Runtime Remote Config Key is Null Or Empty");
        return false;
    }
    // The first registration wins: a later one with the same key leaves the stored text alone and
    // returns false. The log line appears only with EnableDebug on, so the return value is the
    // dependable signal.
    for (const auto& c : runtimeCustomRemoteConfigs)
        if (c.key == key) {
            Debug("ERROR: Set Runtime Remote Config Duplicate Key " + std::string(key));
            return false;
        }
    runtimeCustomRemoteConfigs.push_back({std::string(key), std::string(value)});
    return true;
}

void VornRemoteConfig::Initialize() {
    // Calling an empty std::function throws, hence the test before the call.
    adSettings = adSettingsLoader ? adSettingsLoader() : std::nullopt;
    // Without ad settings the toolkit keys keep the service's own defaults; the custom values
    // are still built so the game's tunables keep their registered defaults.
    if (!adSettings)
        engine::log::Error(
            "===> Vorn Ads Plugin is not properly configured. Go to VornPlugins > Mobile Ads to "
            "set up the plugin. "
            "See the documentation");
    else
        engine::log::Info("===> Vorn ADS success!");

    const FirebaseSettings settings = FirebaseSettings::Load();
    // A repeated Initialize rebuilds the list from the registered texts, dropping the entries held
    // so far and invalidating pointers obtained from FindCustom.
    customRemoteConfigs.clear();
    auto add = [this](const CustomRemoteConfig& c, std::string_view duplicateLine) {
        // The lookup runs on the list being built, so the first entry for a key stays and later
        // ones are skipped.
        if (FindCustom(c.key)) return Debug(std::string(duplicateLine) + c.key);
        customRemoteConfigs.push_back({c, c.value});
    };
    // Runtime entries go in before the settings' entries, so when both define a key the game's
    // registration is kept.
    for (const auto& c : runtimeCustomRemoteConfigs)
        add(c, "ERROR: Runtime Remote Config Duplicate Key ");
    for (const auto& c : settings.CustomRemoteConfigs)
        add(c, "ERROR: Editor Remote Config Duplicate Key ");
    NotificationPermissionsAndroid = settings.notificationPermissionsAndroid;
}

void VornRemoteConfig::SetFetchDone() {
    // The flag is set before the event is raised, so a handler that calls back into this method
    // returns here instead of raising it again.
    if (isSetFetchDone) return;
    isSetFetchDone = true;
    DebugProcess("Remote Config", "Fetch Done");
    // Set ahead of Invoke so that handlers already see IsFetchDone() as true. IsFetchSuccess() is
    // not touched here.
    isFetchDone_ = true;
    OnRemoteFetchDoneEvent.Invoke();
}

// The result points into the vector and holds only until customRemoteConfigs is next changed; null
// means the key is not registered.
const VornRemoteConfig::Entry* VornRemoteConfig::FindCustom(std::string_view key) const {
    for (const auto& e : customRemoteConfigs)
        if (e.config.key == key) return &e;
    return nullptr;
}

// Parses the current text, then the registered one, then gives up with T{}. For an integer read, a
// current value "abc" with default "5" logs an error and gives 5; with default "x" it gives 0.
// Nothing is cached, so an unreadable value is logged again at each read, whatever EnableDebug
// says.
template <class T>
T VornRemoteConfig::ReadCustom(std::string_view key, std::string_view kind,
                               std::optional<T> (*parse)(std::string_view)) const {
    const Entry* e = FindCustom(key);
    if (!e) return T{};
    // Tests whether the parse succeeded, not the parsed value, so a valid 0 or false is returned
    // without falling back.
    if (auto value = parse(e->config.value)) return *value;
    auto fallback = parse(e->registered);
    engine::log::Error("VornRemoteConfig: the value \"" + e->config.value + "\" of \"" +
                       std::string(key) + "\" is not " + std::string(kind) + "; using " +
                       (fallback ? "its default \"" + e->registered + "\"" : std::string("0")));
    return fallback.value_or(T{});
}

std::int32_t VornRemoteConfig::GetIntCustomConfig(std::string_view key) const {
    return ReadCustom<std::int32_t>(key, "a 32-bit integer", engine::text::TryParseInt);
}
std::int64_t VornRemoteConfig::GetLongCustomConfig(std::string_view key) const {
    return ReadCustom<std::int64_t>(key, "a 64-bit integer", engine::text::TryParseLong);
}
double VornRemoteConfig::GetDoubleCustomConfig(std::string_view key) const {
    return ReadCustom<double>(key, "a number", engine::text::TryParseDouble);
}
float VornRemoteConfig::GetFloatCustomConfig(std::string_view key) const {
    return ReadCustom<float>(key, "a number", engine::text::TryParseFloat);
}
bool VornRemoteConfig::GetBoolCustomConfig(std::string_view key) const {
    return ReadCustom<bool>(key, "True or False", engine::text::TryParseBool);
}
std::string VornRemoteConfig::GetStringCustomConfig(std::string_view key) const {
    // Text needs no parsing, so the current value is returned as it is and the registered default
    // is never consulted.
    const Entry* e = FindCustom(key);
    return e ? e->config.value : std::string();
}

void VornRemoteConfig::Debug(std::string_view line) const {
    if (EnableDebug) VornDebugLog::LogDebug(line);
}

void VornRemoteConfig::DebugProcess(std::string_view name, std::string_view msg) const {
    if (EnableDebug) VornDebugLog::LogDebugGameProces(name, msg);
}

}  // namespace VornToolKit
