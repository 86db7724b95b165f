#pragma once
// Facebook SDK start-up and app activation; one per run on the persistent object "VornFacebook".
#include <cstdint>

#include "toolkit/common/PersistentLazySingleton.h"

namespace VornToolKit {

class VornFacebook : public PersistentLazySingleton<VornFacebook> {
  public:
    // Once per run: initialises the SDK (or activates the app when it already is) and enables
    // advertiser tracking. While the SDK's own UI hides the game, game time stops.
    static void Initialize();

  private:
    static inline std::uint64_t initializedRun_ = 0;
};

}  // namespace VornToolKit
