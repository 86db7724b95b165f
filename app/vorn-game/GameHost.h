#pragma once
// Sets up one run of the game (clock, seed, trace, device, saved state, scenes, scenario) and
// drives its frames.
#include "Options.h"

namespace vorn {

// Returns the process exit status: 0, or 1 when the run or its scenario failed.
int RunGame(const Options& options);

}  // namespace vorn
