#pragma once
// Hands the "AdSettingsData" record to the remote configuration, whose toolkit keys take their
// defaults from it. Call once at start-up, before the remote configuration initialises.
#include <optional>

#include "toolkit/ads/AdSettings.h"
#include "toolkit/remoteconfig/AdSettingsDefaults.h"

namespace VornToolKit {

AdSettingsDefaults ToRemoteDefaults(const AdSettings& settings);
void InstallAdSettingsLoader();

}  // namespace VornToolKit
