#pragma once
// The toolkit's shared services: build-wide switches from the common settings, the connectivity
// monitor and the overlay canvas. Created on first use as the persistent object "VornCommon".
#include <cstdint>

#include "engine/core/Object.h"
#include "toolkit/common/CommonSettings.h"
#include "toolkit/common/ConnectionResult.h"
#include "toolkit/common/PersistentLazySingleton.h"
#include "toolkit/common/VornCommonCanvas.h"

namespace VornToolKit {

class VornCommon : public PersistentLazySingleton<VornCommon> {
  public:
    CommonSettings commonSettings;
    ConnectionResult connectionResult = ConnectionResult::Working;
    // Real time of the last probe: the monitor keeps running while the game's time is stopped.
    double lastTimeCheckInternetConnection = 0;

    // Once per run: loads "CommonSettingsData" into VornCommonConst and VornCommonConfig.
    static void Initialize();
    // True when the monitor is off or the last result is Working.
    static bool IsInternetAvailability();
    // Runs the check step now (the probe still waits for its interval).
    static void ForceCheckInternetConnection();
    // The overlay canvas; null only after shutdown.
    static VornCommonCanvas* UI();

    void HandleConnectionResult(ConnectionResult result);

    void Awake() override;
    void Update() override;

  private:
    void CheckStep();

    double tick_ = 0;
    engine::Ref<VornCommonCanvas> ui_;
    static inline std::uint64_t initializedRun_ = 0;
};

}  // namespace VornToolKit
