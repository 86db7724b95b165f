#pragma once
// Probes internet access: one timed GET per address of the probe list; the first that answers
// cleanly means Working, all failing means CannotReachInternet.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "toolkit/common/ConnectionResult.h"
#include "toolkit/common/PersistentLazySingleton.h"

namespace VornToolKit {

class ConnectionManager : public PersistentLazySingleton<ConnectionManager> {
  public:
    using ResultHandler = std::function<void(ConnectionResult)>;

    // Without a network interface answers NetworkCardDisabled at once, without a request. A probe
    // that outlasts VornCommonConfig::ProbeTimeOut counts as failed. onResult runs at most once.
    void CheckConnection(ResultHandler onResult);

  private:
    struct Check;
    engine::Routine Probe(std::string url, std::shared_ptr<Check> check, std::size_t index);
};

}  // namespace VornToolKit
