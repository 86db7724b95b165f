#pragma once
// One connectivity probe as a child routine: an HTTP GET that counts as answered only when it
// completes cleanly (no connection error, no HTTP error status, no error text).
#include <string>

#include "engine/core/Routine.h"

namespace VornToolKit {

// `answered` is written when the routine ends. The time-out runs on the engine's real clock as
// well as on the transfer, so a request that never answers ends on time under a virtual clock.
engine::Routine ProbeUrl(std::string url, double timeOut, bool& answered);

}  // namespace VornToolKit
