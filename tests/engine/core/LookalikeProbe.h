#pragma once
#include "engine/core/GameObject.h"

namespace vorn::testing {
// Adds a component whose class is named like one in another test file, in its own file.
engine::Component& AddLookalikeProbe(engine::GameObject& object);
}  // namespace vorn::testing
