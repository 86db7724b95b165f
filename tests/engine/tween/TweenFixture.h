#pragma once
// Tween tests run in a headless World at 60 frames per second.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessFixture.h"

namespace vorn::testing {

class TweenTest : public HeadlessTest {
protected:
    engine::Transform& Object(const char* name = "Mover", engine::Vec3 position = {}) {
        engine::Transform& t = Make(name).transform();
        t.SetLocalPosition(position);
        return t;
    }
};

}  // namespace vorn::testing
