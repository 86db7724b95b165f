#pragma once
// How the Firebase stand-in behaves (assets/sdk/firebase.json): how long each step takes and how
// it ends. Times are real seconds.
#include <string>

#include "sdk/firebase/App.h"

namespace sdk::standin {
class ProfileChecks;
}

namespace sdk::firebase {

enum class FetchOutcome { Success, Failure, Throttled };

struct DependencyBehaviour {
    DependencyStatus status = DependencyStatus::Available;
    double latency = 0.5;
};

struct RemoteConfigBehaviour {
    std::string endpoint;  // empty: the one the app gives at start
    double latency = 0.3;  // before the request leaves; counts against the fetch time-out
    double activateLatency = 0;
    FetchOutcome outcome = FetchOutcome::Success;
    double failureRate = 0;  // chance, under the seed, that a fetch meant to succeed fails
    double throttleSeconds = 3600;
};

struct AnalyticsBehaviour {
    std::string endpoint;        // empty: the one the app gives at start
    int batchSize = 20;          // events per upload; a full batch goes at once
    double uploadInterval = 10;  // longest wait before a partial batch goes, and between retries
    double requestTimeout = 10;
};

struct MessagingBehaviour {
    double tokenLatency = 1;
};

struct Behaviour {
    DependencyBehaviour dependencies;
    RemoteConfigBehaviour remoteConfig;
    AnalyticsBehaviour analytics;
    MessagingBehaviour messaging;
    void Check(standin::ProfileChecks& checks) const;
};

Behaviour LoadBehaviour(const std::string& path);

}  // namespace sdk::firebase
