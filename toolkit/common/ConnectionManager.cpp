/*
 * Checks internet access by racing one coroutine per address. The coroutines of a call share one
 * Check, which counts the failures and records whether an answer was given: the first success
 * stops the others, and the last failure reports that nothing was reached.
 */
#include "toolkit/common/ConnectionManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/web/Network.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/WebProbe.h"

namespace VornToolKit {

// One CheckConnection call: its probes, how many are still out, and whether it has answered.
struct ConnectionManager::Check {
    ResultHandler onResult;
    std::vector<engine::RoutineHandle> probes;
    std::size_t pending = 0;
    bool answered = false;

    void Answer(ConnectionResult result) {
        // Set before the handler runs, so the check already counts as answered during the
        // callback.
        answered = true;
        if (onResult) onResult(result);
    }
};

void ConnectionManager::CheckConnection(ResultHandler onResult) {
    if (!engine::Network::IsReachable()) {
        if (onResult) onResult(ConnectionResult::NetworkCardDisabled);
        return;
    }
    const auto& domains = VornCommonConfig::DomainsCheckInternet;
    if (domains.empty()) {
        engine::log::Error(
            "ConnectionManager: DomainsCheckInternet is empty; the connection cannot be checked");
        return;
    }
    auto check = std::make_shared<Check>();
    check->onResult = std::move(onResult);
    // The full count is set before any probe starts, so early failures cannot reach zero too soon:
    // with three addresses it goes 3, 2, 1, 0.
    check->pending = domains.size();
    check->probes.resize(domains.size());
    for (std::size_t i = 0; i < domains.size(); ++i)
        check->probes[i] = StartCoroutine(Probe(domains[i], check, i));
}

// Parameters are taken by value so that they live in the coroutine across the wait.
engine::Routine ConnectionManager::Probe(std::string url, std::shared_ptr<Check> check,
                                         std::size_t index) {
    bool answered = false;
    co_await ProbeUrl(std::move(url), VornCommonConfig::ProbeTimeOut, answered);
    if (check->answered) co_return;
    if (answered) {
        // Its own handle is skipped because this probe still has to deliver the answer.
        for (std::size_t i = 0; i < check->probes.size(); ++i)
            if (i != index) StopCoroutine(check->probes[i]);
        check->Answer(ConnectionResult::Working);
    } else if (--check->pending == 0) {
        check->Answer(ConnectionResult::CannotReachInternet);
    }
}

}  // namespace VornToolKit
