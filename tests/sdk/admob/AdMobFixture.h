#pragma once
// A headless run with the AdMob stand-in on a profile written by the test, on a 1080 × 2400
// phone at 480 dpi.
#include <string>

#include "engine/core/Camera.h"
#include "engine/web/Network.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/admob/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace vorn::testing {

class AdMobTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::Screen::Set(1080, 2400, 480);
        engine::Screen::SetSafeArea({0, 0, 1080, 2400});
        engine::Network::SetReachable(true);
        sdk::adsim::AdScreen::SetAutoClose(true);
        Profile("{}");
    }
    void TearDown() override {
        sdk::admob::StandIn::WaitForCallbacks();
        HeadlessTest::TearDown();
        engine::Network::SetReachable(true);
    }
    // Fixed latencies unless the test says otherwise.
    void Profile(const std::string& json, std::uint64_t seed = 5) {
        sdk::admob::StandIn::Configure({folder_.Write("admob.json", json), seed});
    }

    TempFolder folder_{"admob"};
    TraceCapture trace_;
};

}  // namespace vorn::testing
