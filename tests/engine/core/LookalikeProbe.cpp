/*
 * Keeps its Probe in an unnamed namespace, so callers get a plain Component reference.
 */
#include "LookalikeProbe.h"

namespace {
class Probe : public engine::Component {
public:
    double other = 2;
};
}  // namespace

namespace vorn::testing {
engine::Component& AddLookalikeProbe(engine::GameObject& object) { return object.AddComponent<Probe>(); }
}  // namespace vorn::testing
