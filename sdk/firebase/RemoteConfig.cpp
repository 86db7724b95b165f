/*
 * Fetches remote values, holds them until they are activated, and answers typed reads from them.
 * Fetch applies the throttle, the cache age and the simulated latency before Request does the real
 * download into fetched_, and Activate moves that into active_. Conclude ends a fetch on each of
 * these paths and completes its promise. Reads look in active_, then in the defaults, then fall
 * back to the type's static value.
 */
#include "sdk/firebase/RemoteConfig.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/web/WebClient.h"
#include "sdk/firebase/Behaviour.h"
#include "sdk/firebase/RemoteDocument.h"
#include "sdk/firebase/RemoteValue.h"
#include "sdk/firebase/StandIn.h"
#include "sdk/standin/Deliveries.h"
#include "sdk/standin/Seeded.h"

namespace sdk::firebase::remote_config {

// Exists while a fetch is running, so a non-null fetching_ means one is in progress. request stays
// null until Request posts the download.
struct RemoteConfig::Fetching {
    Promise<void> promise;
    std::unique_ptr<engine::WebRequest> request;
};

RemoteConfig* RemoteConfig::GetInstance(App* app) {
    if (!app) return nullptr;
    if (app->behaviour().dependencies.status != DependencyStatus::Available) {
        engine::log::Error("firebase remote config: cannot start, the dependencies are missing");
        return nullptr;
    }
    if (RemoteConfig* existing = app->Find<RemoteConfig>()) return existing;
    return &app->Add(std::make_unique<RemoteConfig>(*app));
}

RemoteConfig::RemoteConfig(App& app)
    : app_(app), random_(standin::SeededRandom(app.seed(), "remote_config")) {}

RemoteConfig::~RemoteConfig() = default;

Future<void> RemoteConfig::SetDefaults(const std::vector<ConfigKeyValue>& defaults) {
    // The new list replaces the earlier defaults as a whole, and the last entry wins for a
    // repeated key. Reads see it at once, before the future completes.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_.insert_or_assign(key, value);
    Promise<void> done;
    app_.deliveries().After(0, [done]() mutable { done.Succeed(); });
    return done.future();
}

Future<void> RemoteConfig::SetConfigSettings(ConfigSettings settings) {
    // In force from the next Fetch; one already running keeps the time-out it started with.
    settings_ = settings;
    Promise<void> done;
    app_.deliveries().After(0, [done]() mutable { done.Succeed(); });
    return done.future();
}

Future<void> RemoteConfig::Fetch() {
    // The fraction is dropped: 1500 ms gives 1 second, and 999 ms gives 0, which turns the cache
    // off.
    return Fetch(settings_.minimum_fetch_interval_in_milliseconds / 1000);
}

Future<void> RemoteConfig::Fetch(std::uint64_t cache_expiration_in_seconds) {
    // A second caller shares the running fetch and its future; the cache age it passed is not
    // used.
    if (fetching_) return fetching_->promise.future();
    fetching_ = std::make_unique<Fetching>();
    Future<void> future = fetching_->promise.future();
    standin::Deliveries& later = app_.deliveries();
    const std::uint64_t now = app_.NowMillis();
    // Tested before the cache, so a fetch during the throttle fails even when the fetched values
    // are still fresh.
    if (now < info_.throttled_end_time) {
        later.After(0, [this] {
            Conclude(LastFetchStatus::Failure, FetchFailureReason::Throttled, "still throttled");
        });
        return future;
    }
    // A fetch_time of 0 means no download has succeeded yet. With an expiry of 60 seconds, an age
    // of 59999 ms gives 59 and counts as cached, while 60000 ms gives 60 and fetches again.
    if (info_.fetch_time != 0 && (now - info_.fetch_time) / 1000 < cache_expiration_in_seconds) {
        later.After(0, [this] {
            Conclude(LastFetchStatus::Success, FetchFailureReason::Invalid, "cached");
        });
        return future;
    }
    const RemoteConfigBehaviour& b = app_.behaviour().remoteConfig;
    const double timeout = static_cast<double>(settings_.fetch_timeout_in_milliseconds) / 1000.0;
    // The latency alone would use up the time-out, so the failure comes when the time-out ends: at
    // 0.2 seconds for a time-out of 0.2 and a latency of 0.3.
    if (b.latency >= timeout) {
        later.After(timeout, [this] {
            Conclude(LastFetchStatus::Failure, FetchFailureReason::Error, "the fetch timed out");
        });
        return future;
    }
    later.After(b.latency, [this, &b, left = timeout - b.latency] {
        FetchOutcome outcome = b.outcome;
        // The draw lies in [0, 1), so a rate of 1 fails each time and 0.25 about one time in four.
        // No number is drawn at rate 0, which leaves the seeded sequence untouched.
        if (outcome == FetchOutcome::Success && b.failureRate > 0 &&
            std::uniform_real_distribution<double>(0, 1)(random_) < b.failureRate)
            outcome = FetchOutcome::Failure;
        if (outcome == FetchOutcome::Success)
            return Request(static_cast<std::uint64_t>(left * 1000));
        if (outcome == FetchOutcome::Failure)
            return Conclude(LastFetchStatus::Failure, FetchFailureReason::Error,
                            "the server failed the fetch");
        // 3600 seconds become 3600000 ms from now; until then Fetch ends as throttled without
        // asking the server.
        info_.throttled_end_time =
            app_.NowMillis() + static_cast<std::uint64_t>(b.throttleSeconds * 1000);
        Conclude(LastFetchStatus::Failure, FetchFailureReason::Throttled,
                 "the server throttled the fetch");
    });
    return future;
}

// Fetch must have set fetching_ before this runs. The profile's own endpoint wins over the app's.
// A remainder under one millisecond arrives as 0, and the floor of 0.001 seconds keeps the
// time-out positive.
void RemoteConfig::Request(std::uint64_t timeoutMillis) {
    const std::string& own = app_.behaviour().remoteConfig.endpoint;
    const std::string url = own.empty() ? StandIn::options().remoteConfigUrl : own;
    if (url.empty())
        return Conclude(LastFetchStatus::Failure, FetchFailureReason::Error,
                        "no endpoint is configured");
    // The time-out left after the simulated latency bounds the real request.
    fetching_->request = engine::WebClient::Main().Get(
        url, std::max<double>(0.001, static_cast<double>(timeoutMillis) / 1000.0),
        [this, url](const engine::WebRequest& r) {
            if (r.result() != engine::WebResult::Success)
                return Conclude(
                    LastFetchStatus::Failure, FetchFailureReason::Error,
                    std::string(engine::WebResultName(r.result())) + " (" + r.error() + ")");
            std::string error;
            auto entries = ReadEntries(r.text(), url, error);
            // Text that does not parse leaves fetched_ and fetch_time as they were, so the failure
            // does not count as a fresh cache.
            if (!entries)
                return Conclude(LastFetchStatus::Failure, FetchFailureReason::Error, error);
            // Replaces an earlier download that was not activated. Reads do not change until
            // Activate.
            fetched_ = std::move(*entries);
            info_.fetch_time = app_.NowMillis();
            Conclude(LastFetchStatus::Success, FetchFailureReason::Invalid, "fetched");
        });
}

void RemoteConfig::Conclude(LastFetchStatus status, FetchFailureReason reason,
                            const std::string& message) {
    info_.last_fetch_status = status;
    // A later success leaves the reason of the last failure in place.
    if (status == LastFetchStatus::Failure) info_.last_fetch_failure_reason = reason;
    const bool failed = status != LastFetchStatus::Success;
    engine::trace::Emit("firebase",
                        {{"call", std::string("RemoteConfig.Fetch")},
                         {"status", engine::EnumToString(status)},
                         {"reason", failed ? engine::EnumToString(reason) : std::string()},
                         {"detail", message}});
    if (failed) engine::log::Warning("firebase remote config: fetch failed: " + message);
    // Moving it out first lets Fetch see no running fetch when it is called from a completion. The
    // local also keeps the request alive while its own callback is still on the stack.
    const auto done = std::move(fetching_);  // a completion may start the next fetch
    if (!failed)
        done->promise.Succeed();
    else
        done->promise.Fail(
            reason == FetchFailureReason::Throttled ? kFetchErrorThrottled : kFetchErrorFailure,
            message);
}

Future<bool> RemoteConfig::Activate() {
    Promise<bool> done;
    app_.deliveries().After(app_.behaviour().remoteConfig.activateLatency, [this, done]() mutable {
        // Looked up when the delivery runs, so a fetch that ends during the activation latency is
        // included.
        const bool changed = fetched_.has_value();
        if (changed) active_ = std::move(*fetched_);
        // Moving the contents out does not empty the optional. Without the reset, the next
        // Activate would replace active_ with moved-from data and report a change.
        fetched_.reset();
        engine::trace::Emit("firebase",
                            {{"call", std::string("RemoteConfig.Activate")}, {"changed", changed}});
        done.Succeed(changed);
    });
    return done.future();
}

// The pointer leads into active_ or defaults_, so it must be used before Activate or SetDefaults
// replaces them. An active value hides the default even when it is empty.
const std::string* RemoteConfig::Find(std::string_view key, ValueSource& source) const {
    if (auto it = active_.find(key); it != active_.end()) {
        source = ValueSource::RemoteValue;
        return &it->second;
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        source = ValueSource::DefaultValue;
        return &it->second;
    }
    source = ValueSource::StaticValue;
    return nullptr;
}

namespace {

// The parsed value, or the type's static value when the key is unknown or does not read.
template <class T, class Read>
T Typed(const std::string* text, ValueSource source, ValueInfo* info, Read read) {
    // An unknown key counts as a good conversion of the static value. Text that read refuses gives
    // the same T{} but reports false, and a remote value that does not read is not replaced by the
    // default.
    std::optional<T> value = text ? read(*text) : std::optional<T>(T{});
    if (info) *info = {source, value.has_value()};
    return value.value_or(T{});
}

}  // namespace

std::string RemoteConfig::GetString(std::string_view key, ValueInfo* info) const {
    ValueSource source;
    const std::string* text = Find(key, source);
    // Text needs no parsing, so the conversion is reported as successful even for an unknown key.
    if (info) *info = {source, true};
    return text ? *text : std::string();
}

bool RemoteConfig::GetBoolean(std::string_view key, ValueInfo* info) const {
    ValueSource source;
    const std::string* text = Find(key, source);
    // Find has set source by now, and Typed passes it on unchanged, so the caller can tell a
    // remote false from a static one.
    return Typed<bool>(text, source, info, ReadBoolean);
}

std::int64_t RemoteConfig::GetLong(std::string_view key, ValueInfo* info) const {
    ValueSource source;
    const std::string* text = Find(key, source);
    return Typed<std::int64_t>(text, source, info, ReadLong);
}

double RemoteConfig::GetDouble(std::string_view key, ValueInfo* info) const {
    ValueSource source;
    const std::string* text = Find(key, source);
    return Typed<double>(text, source, info, ReadDouble);
}

}  // namespace sdk::firebase::remote_config
