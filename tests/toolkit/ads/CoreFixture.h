#pragma once
// The mediation core over two hand-driven adapters.
#include "AdsFixture.h"
#include "FakeAdapter.h"
#include "engine/core/Time.h"

namespace vorn::testing {

class CoreTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        UseFakeAdapters(fakes_);
        FakeAdapter::holdConsent = false;
        // Half-second frames: the frequency rules are about tens of seconds of game time.
        static_cast<engine::VirtualClock&>(world().clock()).SetStep(0.05);
    }
    VornToolKit::Advertisements& Start() { return StartAds(0.1); }
    FakeAdapter& admob() { return *fakes_[0]; }
    FakeAdapter& applovin() { return *fakes_[1]; }
    // Steps until the game clock reads `t` seconds.
    void At(double t) {
        while (engine::Time::time() + 1e-6 < t) Frames(1);
    }

    FakeAdapter* fakes_[2] = {nullptr, nullptr};
};

}  // namespace vorn::testing
