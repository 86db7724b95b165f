// The fetch flow: defaults, connectivity probe, fetch, activation, and the one-second guard.
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "toolkit/common/TimeUtils.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/common/WebProbe.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {
namespace {

constexpr double kProbeTimeOut = 5;
constexpr std::uint64_t kFetchTimeOutMillis = 2000;
constexpr double kGuardSeconds = 1;

// A service time stamp (ms since 1970, UTC) as month/day/year hours:minutes:seconds.
std::string Stamp(std::uint64_t millis) {
    // DateTime takes seconds, so milliseconds are divided as a double to keep the fraction: 90500
    // becomes 90.5, half a second past 00:01:30 on 1 January 1970.
    return DateTime{static_cast<double>(millis) / 1000.0, DateTimeKind::Utc}.ToString("G");
}

}  // namespace

void VornRemoteConfig::InitializeRemote() {
    DebugProcess("Remote Config", "Initialize");
    // A service supplied beforehand is kept; the SDK's own is looked up only when there is none.
    if (!service_) service_ = FirebaseRemoteConfigService();
    auto defaults = BuildDefaults();
    VornDebugLog::LogDebugGameProces("Remote Config", "Import default data");
    VornDebugLog::LogDebugGameProces("Remote Config", "Set Real Time remote");
    if (!service_) {
        engine::log::Error(
            "VornRemoteConfig: no remote-config service is available; the defaults stay");
        return SetFetchDone();
    }
    // The callback may run after this component is gone, so it holds a Ref and checks it instead
    // of capturing this.
    engine::Ref<VornRemoteConfig> self(this);
    service_->SetDefaults(defaults).OnCompletion([self](const sdk::firebase::Future<void>&) {
        VornRemoteConfig* me = self.get();
        if (!me) return;
        me->Debug("RemoteConfig configured and ready!");
        me->StartCoroutine(me->ProbeThenFetch());
    });
}

engine::Routine VornRemoteConfig::ProbeThenFetch() {
    bool answered = false;
    const auto& domains = VornCommonConfig::DomainsCheckInternet;
    // Only the first domain is probed. With an empty list answered stays false, which is handled
    // like having no connection.
    if (!domains.empty()) co_await ProbeUrl(domains.front(), kProbeTimeOut, answered);
    if (answered) {
        Fetch();
        co_return;
    }
    Debug("RemoteConfig error with no internet!");
    // Offline, the fields are still filled from what the service already holds, such as the
    // registered defaults.
    LoadValuesAndFinish();
}

void VornRemoteConfig::Fetch() {
    Debug("Fetching data...");
    service_->SetConfigSettings({kFetchTimeOutMillis, 0});
    // Zero cache age asks for fresh values instead of ones fetched earlier.
    auto task = service_->Fetch(0);
    // An Invalid future has no operation behind it that could complete, so it is handed on
    // directly and logged as canceled.
    if (task.status() == sdk::firebase::FutureStatus::Invalid) return OnFetchEnded(task);
    engine::Ref<VornRemoteConfig> self(this);
    task.OnCompletion([self](const sdk::firebase::Future<void>& done) {
        if (VornRemoteConfig* me = self.get()) me->OnFetchEnded(done);
    });
}

void VornRemoteConfig::OnFetchEnded(const sdk::firebase::Future<void>& task) {
    if (task.status() == sdk::firebase::FutureStatus::Invalid)
        Debug("Fetch canceled.");
    else if (task.error() != 0)
        Debug("Fetch encountered an error.");
    else
        Debug("Fetch completed successfully!");
    // Started before the status is examined, so the one-second limit also covers the activation
    // below.
    StartCoroutine(FetchGuard());

    // The service's last fetch status decides what happens next; the task itself only chose the
    // log line above.
    const rc::ConfigInfo info = service_->GetInfo();
    switch (info.last_fetch_status) {
        case rc::LastFetchStatus::Success: {
            engine::Ref<VornRemoteConfig> self(this);
            service_->Activate().OnCompletion([self](const sdk::firebase::Future<bool>& done) {
                if (VornRemoteConfig* me = self.get()) me->OnActivated(done);
            });
            return;
        }
        case rc::LastFetchStatus::Pending:
            Debug("Latest Fetch call still pending.");
            break;
        case rc::LastFetchStatus::Failure:
            if (info.last_fetch_failure_reason == rc::FetchFailureReason::Throttled)
                Debug("Fetch throttled until " + Stamp(info.throttled_end_time));
            else if (info.last_fetch_failure_reason == rc::FetchFailureReason::Error)
                Debug("Fetch failed for unknown reason");
            break;
    }
    // Pending and Failure arrive here. Success has returned already, because OnActivated finishes
    // that path.
    SetFetchDone();
}

void VornRemoteConfig::OnActivated(const sdk::firebase::Future<bool>& task) {
    if (task.error() != 0) {
        engine::log::Error("VornRemoteConfig: activating the fetched values failed: " +
                           task.error_message());
        return LoadValuesAndFinish();
    }
    // Must be set before LoadToolkitValues, which lists the values it read only when this flag is
    // true. The task's bool result is not consulted, so the values load either way.
    isFetchSuccess_ = true;
    LoadToolkitValues();
    LoadCustomValues();
    SetFetchDone();
    Debug(engine::text::Format("Remote data loaded and ready (last fetch time {0}).",
                               Stamp(service_->GetInfo().fetch_time)));
}

engine::Routine VornRemoteConfig::FetchGuard() {
    co_await engine::WaitForSecondsRealtime(kGuardSeconds);
    // Covers an activation that has not reported back in time. If it does so later, OnActivated
    // still reloads the fields.
    if (!isFetchDone_) LoadValuesAndFinish();
}

void VornRemoteConfig::LoadValuesAndFinish() {
    LoadToolkitValues();
    LoadCustomValues();
    // Comes last so that code reacting to the finished state finds the fields already loaded.
    SetFetchDone();
}

}  // namespace VornToolKit
