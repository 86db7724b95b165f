/*
 * Runs the scripted "ad" steps of the scenario runner against a simulated interstitial, as an
 * automated player would. Run parses a script and alternates the runner with single frames until
 * it stops or its time budget is spent. ShowLater starts a load whose completion shows the advert
 * while the script is already running, so the steps really have to wait for it. Failures come back
 * as text, and empty text means success.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scenario/Runner.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/admob/InterstitialAd.h"
#include "AdMobFixture.h"

namespace vorn::testing {
namespace {

using namespace sdk::admob;

struct Heard : FullScreenContentListener {
    std::vector<std::string> events;
    void OnAdClicked() override { events.push_back("clicked"); }
    void OnAdDismissedFullScreenContent() override { events.push_back("dismissed"); }
};

class ScenarioStepsTest : public AdMobTest {
  protected:
    void SetUp() override {
        AdMobTest::SetUp();
        Profile(R"({"interstitial": {"latencyMin": 0.5, "latencyMax": 0.5, "watchTime": 10, "closeButtonAfter": 3}})");
        sdk::adsim::AddScenarioSteps();
    }
    void TearDown() override {
        // The step table belongs to the runner class, not to this fixture, so the step would
        // otherwise stay registered for later tests.
        engine::scenario::Runner::RemoveStep("ad");
        AdMobTest::TearDown();
    }
    // Runs the script frame by frame for at most `seconds`; the failure, or empty.
    std::string Run(const std::string& text, double seconds) {
        std::string error;
        auto script = engine::scenario::ParseScript(text, "ads.scenario", error);
        EXPECT_TRUE(script) << error;
        engine::scenario::Runner runner(*script, {}, ".");
        // The budget is counted at 60 frames a second: 20 s allows 1200 frames. BeforeFrame
        // returning false ends the loop early.
        for (int frame = 0; frame < seconds * 60 && runner.BeforeFrame(); ++frame) Frames(1);
        // A script that is neither finished nor failed has run out of frames.
        EXPECT_TRUE(runner.finished() || runner.failed());
        return runner.failure();
    }
    void ShowLater() {
        InterstitialAd::Load("unit", {}, [this](std::unique_ptr<InterstitialAd> a, std::optional<LoadAdError>) {
            // Stored in the fixture because the advert must outlive this callback to stay on
            // screen and report to the recorder.
            ad = std::move(a);
            ad->SetFullScreenContentListener(&heard);
            ad->Show();
        });
    }
    std::unique_ptr<InterstitialAd> ad;
    Heard heard;
};

TEST_F(ScenarioStepsTest, WaitClickAndCloseAsAPlayerWould) {
    ShowLater();
    EXPECT_EQ(Run("ad wait timeout 5\nad click\nad close\n", 20), "");
    EXPECT_EQ(heard.events, (std::vector<std::string>{"clicked", "dismissed"}));
    // The load takes 0.5 s and the close button 3 s more, so closing is possible at about 3.5 s;
    // watching to the end would take about 10.5 s.
    EXPECT_LT(engine::Time::unscaledTime(), 5) << "closed once the countdown allowed, not at the end";
}

TEST_F(ScenarioStepsTest, StepsFailWithoutAnAdvert) {
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c : std::vector<Case>{{"ad wait timeout 1\n", "no advert showed within"},
                                          {"ad click\n", "no advert is on screen"},
                                          {"ad close\n", "no advert is on screen"},
                                          {"ad dance\n", "expects wait, close or click"}}) {
        SCOPED_TRACE(c.script);
        // The 3 s budget leaves room for the 1 s wait to time out by itself. Only part of the
        // message is matched, so its remaining wording may change.
        EXPECT_NE(Run(c.script, 3).find(c.failure), std::string::npos);
    }
}

}  // namespace
}  // namespace vorn::testing
