#pragma once
// Firebase Remote Config, as the real SDK's firebase::remote_config::RemoteConfig: in-app
// defaults, config settings, Fetch over HTTP from the endpoint (with the cache expiration and
// throttling), Activate (fetched -> active), fetch information and typed getters. Values are
// texts, parsed on read. Completions arrive on the main thread from the frame loop.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Enum.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/Future.h"

namespace engine {
class WebRequest;
}

namespace sdk::firebase::remote_config {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, RemoteValue, DefaultValue };

struct ConfigInfo {
    std::uint64_t fetch_time = 0;  // ms since 1970 of the last successful fetch
    LastFetchStatus last_fetch_status = LastFetchStatus::Pending;  // Pending: none yet
    FetchFailureReason last_fetch_failure_reason = FetchFailureReason::Invalid;
    std::uint64_t throttled_end_time = 0;  // ms since 1970
};

struct ValueInfo {
    ValueSource source = ValueSource::StaticValue;
    bool conversion_successful = false;
};

struct ConfigSettings {
    std::uint64_t fetch_timeout_in_milliseconds = 60000;
    std::uint64_t minimum_fetch_interval_in_milliseconds = 12 * 3600 * 1000;
};

struct ConfigKeyValue {
    std::string key;
    std::string value;
};

// Error codes of failed futures.
inline constexpr int kFetchErrorFailure = 1;
inline constexpr int kFetchErrorThrottled = 2;

class RemoteConfig final : public App::Module {
  public:
    // Null when the device lacks the dependencies; owned by the app.
    static RemoteConfig* GetInstance(App* app);
    explicit RemoteConfig(App& app);
    ~RemoteConfig() override;

    // Replaces every default.
    Future<void> SetDefaults(const std::vector<ConfigKeyValue>& defaults);
    Future<void> SetConfigSettings(ConfigSettings settings);
    ConfigSettings GetConfigSettings() const { return settings_; }

    // Fetch() uses the minimum fetch interval as the cache expiration. Values fetched less than
    // the expiration ago are kept without asking the server; while throttled the fetch fails at
    // once. A fetch asked for while one runs joins it.
    Future<void> Fetch();
    Future<void> Fetch(std::uint64_t cache_expiration_in_seconds);
    // True when fetched values were made active, false when there were none to activate.
    Future<bool> Activate();
    ConfigInfo GetInfo() const { return info_; }

    // Active remote value, else default, else the static value ("", false, 0, 0.0).
    std::string GetString(std::string_view key, ValueInfo* info = nullptr) const;
    bool GetBoolean(std::string_view key, ValueInfo* info = nullptr) const;
    std::int64_t GetLong(std::string_view key, ValueInfo* info = nullptr) const;
    double GetDouble(std::string_view key, ValueInfo* info = nullptr) const;

  private:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct Fetching;
    const std::string* Find(std::string_view key, ValueSource& source) const;
    void Request(std::uint64_t timeoutMillis);
    void Conclude(LastFetchStatus status, FetchFailureReason reason, const std::string& message);

    App& app_;
    Values defaults_, active_;
    std::optional<Values> fetched_;  // not yet activated
    ConfigSettings settings_;
    ConfigInfo info_;
    std::mt19937_64 random_;
    std::unique_ptr<Fetching> fetching_;
};

}  // namespace sdk::firebase::remote_config

template <>
struct engine::EnumNames<sdk::firebase::remote_config::LastFetchStatus> {
    using S = sdk::firebase::remote_config::LastFetchStatus;
    static constexpr engine::EnumMember<S> members[] = {
        {S::Success, "Success"}, {S::Failure, "Failure"}, {S::Pending, "Pending"}};
};
template <>
struct engine::EnumNames<sdk::firebase::remote_config::FetchFailureReason> {
    using R = sdk::firebase::remote_config::FetchFailureReason;
    static constexpr engine::EnumMember<R> members[] = {
        {R::Invalid, "Invalid"}, {R::Throttled, "Throttled"}, {R::Error, "Error"}};
};
template <>
struct engine::EnumNames<sdk::firebase::remote_config::ValueSource> {
    using V = sdk::firebase::remote_config::ValueSource;
    static constexpr engine::EnumMember<V> members[] = {{V::StaticValue, "StaticValue"},
                                                        {V::RemoteValue, "RemoteValue"},
                                                        {V::DefaultValue, "DefaultValue"}};
};
