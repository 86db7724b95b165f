#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int* exits = nullptr;
    void OnTriggerExit2D(Collider2D&) override { ++*exits; }
};

// Each World gets its own physics, which goes with it: a new World (often at the same address)
// starts empty, and overlapping colliders alive at teardown are cleaned up without a crash.
TEST(PhysicsWorldLifetime, EachWorldStartsEmptyAndTearsDownWithOverlapsAlive) {
    int exits = 0;
    for (int round = 0; round < 3; ++round) {
        auto world = std::make_unique<World>();
        EXPECT_EQ(Physics2D::colliderCount(), 0u);
        for (int i = 0; i < 3; ++i) {
            auto& go = GameObject::Create("Box" + std::to_string(i));
            go.AddComponent<Counter>().exits = &exits;
            go.AddComponent<BoxCollider2D>().isTrigger = true;
        }
        world->StepFrames(2);
        EXPECT_EQ(Physics2D::colliderCount(), 3u);
        EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
        world.reset();
        EXPECT_EQ(Physics2D::colliderCount(), 0u);
    }
    // Per round three pairs end as the objects go one by one, each heard by the side still there.
    EXPECT_EQ(exits, 3 * 3);
}

}  // namespace
