#pragma once
// A headless world on the virtual clock for tests: build a scene in code (or load one through
// the scene loader), step frames or seconds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vorn::testing {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() : world_(std::make_unique<engine::World>()) {}
    // The world goes before any derived fixture state its objects might still touch.
    void TearDown() override { world_.reset(); }

    engine::World& world() { return *world_; }
    // A fresh run, as a new process would start (per-run state starts afresh).
    void NewWorld() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
    }
    void Frames(int n = 1) { world_->StepFrames(n); }
    void Seconds(double s) { world_->StepSeconds(s); }
    engine::GameObject& Make(std::string name = "Object", engine::Transform* parent = nullptr,
                             bool active = true) {
        return engine::GameObject::Create(std::move(name), parent, nullptr, active);
    }

private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace vorn::testing
