/*
 * Runs the connection monitor in simulated time against a loopback backend that counts probes and
 * can answer, fail or hang. The monitor looks at the network card about once a second and sends a
 * probe every 30 seconds, or every 5 after a failure. Each outcome is stored in the service's
 * connectionResult, which the tests read next to the backend's probe count. The later tests skip
 * the timer and ask ConnectionManager directly. The switches involved are static, so tests that
 * change them mostly put them back.
 */
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LineCapture.h"
#include "tests/support/LoopbackBackend.h"
#include "toolkit/common/ConnectionManager.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConfig.h"

using namespace VornToolKit;
using sdk::backend::ProbeMode;

namespace {

// The shipped common settings (30 s between probes) against the loopback backend.
class MonitorTest : public vorn::testing::HeadlessTest {
  protected:
    // The backend has to exist and its address be set before Initialize starts the monitor, so
    // that probes go to the loopback.
    void SetUp() override {
        engine::Network::SetReachable(true);
        net_ = std::make_unique<vorn::testing::LoopbackBackend>(world());
        ASSERT_FALSE(net_->base().empty());
        VornCommonConfig::SetProbeBaseUrl(net_->base());
        VornCommon::Initialize();
        // The expected times in the tests below are built on this interval, so a changed setting
        // stops them here with a clear cause.
        ASSERT_EQ(VornCommonConfig::IntervalCheckInternetConnection, 30);
    }
    // The base class is torn down first, so the backend outlives whatever was still using it.
    // Reachability and time scale are global and would otherwise carry over into the next test.
    void TearDown() override {
        HeadlessTest::TearDown();
        net_.reset();
        engine::Network::SetReachable(true);
        engine::Time::SetTimeScale(1);
    }

    ConnectionResult Result() { return VornCommon::Instance()->connectionResult; }

    // Real times at which the backend saw a probe, over the next `seconds`.
    std::vector<double> ProbeTimes(double seconds) {
        std::vector<double> times;
        // Probes from before the call are skipped by starting at the current count.
        std::size_t seen = net_->probes();
        const double end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < end) {
            Frames(1);
            // Catches up when several probes arrive in one frame, giving them the same time. Times
            // are thus exact only to a frame, which is why the tests allow 0.1 seconds.
            for (; seen < net_->probes(); ++seen) times.push_back(engine::Time::unscaledTime());
        }
        return times;
    }
    // Times of 30, 60 and 90 give gaps of 30 and 30. Fewer than two times give no gaps, and a loop
    // over them would check nothing, so callers assert the number of times first.
    static std::vector<double> Gaps(const std::vector<double>& times) {
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }

    std::unique_ptr<vorn::testing::LoopbackBackend> net_;
};

TEST_F(MonitorTest, WorkingConnectionIsProbedEveryThirtySeconds) {
    // Probes fall at about 30, 60, 90 and 120 seconds. The first waits a full interval, and the 5
    // seconds left over keep the fourth clear of the edge.
    auto times = ProbeTimes(125);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 30, 0.1);
    for (double gap : Gaps(times)) EXPECT_NEAR(gap, 30, 0.1);
    EXPECT_EQ(Result(), ConnectionResult::Working);
    EXPECT_TRUE(VornCommon::IsInternetAvailability());
}

TEST_F(MonitorTest, AfterAFailureProbesComeEveryFiveSecondsUntilOneSucceeds) {
    net_->SetProbeMode(ProbeMode::Fail);
    auto failing = ProbeTimes(47);  // ~30, 35, 40, 45
    ASSERT_EQ(failing.size(), 4u);
    for (double gap : Gaps(failing)) EXPECT_NEAR(gap, 5, 0.1);
    EXPECT_EQ(Result(), ConnectionResult::CannotReachInternet);
    EXPECT_FALSE(VornCommon::IsInternetAvailability());

    net_->SetProbeMode(ProbeMode::Answer);
    // The window runs from about 47 to 87 seconds. The probe at 50 still follows the short failure
    // interval, and its success restores the long one, so the next falls at 80.
    auto recovering = ProbeTimes(40);  // ~50 succeeds, then ~80
    ASSERT_EQ(recovering.size(), 2u);
    EXPECT_NEAR(recovering[0] - failing.back(), 5, 0.1);
    EXPECT_NEAR(recovering[1] - recovering[0], 30, 0.1);
    EXPECT_EQ(Result(), ConnectionResult::Working);
}

TEST_F(MonitorTest, ShortIntervalsAreRaisedToTheFiveSecondMinimum) {
    // Changed after Initialize, so the running monitor must pick up the new value by itself.
    VornCommonConfig::IntervalCheckInternetConnection = 2;
    auto times = ProbeTimes(31);
    // Gaps of 5 seconds fit about six probes into 31 seconds; asking for five leaves room at the
    // edges.
    ASSERT_GE(times.size(), 5u);
    for (double gap : Gaps(times)) EXPECT_NEAR(gap, 5, 0.1);
}

TEST_F(MonitorTest, AProbeThatNeverAnswersTimesOutAndTheMonitorGoesOn) {
    net_->SetProbeMode(ProbeMode::Hang);
    Seconds(29.9);
    // Stops at the frame in which the request starts, so the time-out below is measured from there
    // and not from a guessed moment.
    ASSERT_TRUE(world().StepUntil([] { return engine::WebClient::Main().activeCount() > 0; }, 1.2));
    ASSERT_TRUE(net_->WaitUntilHeld(1));
    // Just short of the time-out the old result still stands: a probe in flight does not change
    // it. The next 0.2 seconds cross the limit.
    Seconds(VornCommonConfig::ProbeTimeOut - 0.1);
    EXPECT_EQ(Result(), ConnectionResult::Working);
    Seconds(0.2);
    EXPECT_EQ(Result(), ConnectionResult::CannotReachInternet);

    // The next probes are answered again.
    net_->SetProbeMode(ProbeMode::Answer);
    // Covers the 5 second wait after a failure plus time for the answer.
    Seconds(6);
    EXPECT_EQ(Result(), ConnectionResult::Working);
}

TEST_F(MonitorTest, NoNetworkIsRecordedAtOnceWithoutARequest) {
    engine::Network::SetReachable(false);
    Seconds(1.1);
    EXPECT_EQ(Result(), ConnectionResult::NetworkCardDisabled);
    EXPECT_FALSE(VornCommon::IsInternetAvailability());
    // Longer than the 30 second interval, so a probe would have been due if the missing network
    // did not hold it back.
    Seconds(40);
    EXPECT_EQ(net_->probes(), 0u);

    // Switched off, the monitor reports a connection whatever the network.
    VornCommonConfig::EnableNetworkReachable = false;
    // Answered at once, with no time passing and the card still off, so the switch is read on each
    // call.
    EXPECT_TRUE(VornCommon::IsInternetAvailability());
    VornCommonConfig::EnableNetworkReachable = true;
}

TEST_F(MonitorTest, InternetProbingCanBeSwitchedOff) {
    VornCommonConfig::EnableInternetConnection = false;
    Seconds(40);
    EXPECT_EQ(net_->probes(), 0u);
    // Without probes the network card decides: its loss and its return both show.
    engine::Network::SetReachable(false);
    Seconds(1.1);
    EXPECT_EQ(Result(), ConnectionResult::NetworkCardDisabled);
    engine::Network::SetReachable(true);
    Seconds(1.1);
    EXPECT_EQ(Result(), ConnectionResult::Working);
    EXPECT_EQ(net_->probes(), 0u);
    VornCommonConfig::EnableInternetConnection = true;
}

TEST_F(MonitorTest, StoppedGameTimeDoesNotStopTheMonitor) {
    // The no-internet popup stops game time while it waits for the connection to come back.
    engine::Time::SetTimeScale(0);
    net_->SetProbeMode(ProbeMode::Fail);
    // Passes the first probe at 30 seconds although game time stands still, so the monitor must
    // count in unscaled time. The 7 seconds further down cover the 5 second retry.
    Seconds(31);
    EXPECT_EQ(Result(), ConnectionResult::CannotReachInternet);
    net_->SetProbeMode(ProbeMode::Answer);
    Seconds(7);
    EXPECT_EQ(Result(), ConnectionResult::Working);
}

TEST_F(MonitorTest, ForcedCheckProbesNowOnlyWhenTheIntervalHasPassed) {
    Frames(1);
    VornCommon::ForceCheckInternetConnection();
    Frames(2);
    EXPECT_EQ(net_->probes(), 0u);
    // Moves the last check back by one whole interval, which makes the next forced check due. The
    // first one was ignored because hardly any time had passed.
    VornCommon::Instance()->lastTimeCheckInternetConnection = engine::Time::unscaledTime() - 30;
    VornCommon::ForceCheckInternetConnection();
    Frames(2);
    EXPECT_EQ(net_->probes(), 1u);
}

TEST_F(MonitorTest, ResultLineNamesTheResult) {
    vorn::testing::LineCapture log;
    // Calls the handler directly, so the check does not depend on probe timing.
    VornCommon::Instance()->HandleConnectionResult(ConnectionResult::CannotReachInternet);
    EXPECT_TRUE(log.Has(
        "<color=white>[TeskCommon] ==> Handle Connection Result CannotReachInternet</color>"));
}

class ManagerTest : public MonitorTest {
  protected:
    // Runs one check on the given addresses and returns every answer its callback received.
    // Waiting past the time-out serves two ends: a second, late answer would be seen, and the
    // callback does not outlive the local list it writes to.
    std::vector<ConnectionResult> Check(std::vector<std::string> domains) {
        VornCommonConfig::DomainsCheckInternet = std::move(domains);
        std::vector<ConnectionResult> answers;
        ConnectionManager::Instance()->CheckConnection(
            [&](ConnectionResult r) { answers.push_back(r); });
        Seconds(VornCommonConfig::ProbeTimeOut + 1);
        return answers;
    }
};

TEST_F(ManagerTest, CreatedOnFirstUseAsItsOwnObject) {
    EXPECT_EQ(ConnectionManager::Instance()->gameObject().name(), "ConnectionManager");
}

TEST_F(ManagerTest, OneCleanAnswerAmongTheAddressesMeansWorkingOnce) {
    using R = ConnectionResult;
    // Each case expects exactly one answer. One good address outweighs a bad one, two good ones do
    // not report twice, and two bad ones give a single failure.
    struct Case {
        std::vector<std::string> routes;
        std::vector<R> answers;
    } cases[] = {
        {{"/generate_204"}, {R::Working}},
        {{"/missing", "/generate_204"}, {R::Working}},
        {{"/generate_204", "/generate_204"}, {R::Working}},
        {{"/missing", "/missing"}, {R::CannotReachInternet}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> urls;
        for (const auto& r : c.routes) urls.push_back(net_->Url(r));
        EXPECT_EQ(Check(urls), c.answers) << c.routes.size() << " " << c.routes[0];
    }
}

TEST_F(ManagerTest, NoNetworkAnswersAtOnce) {
    engine::Network::SetReachable(false);
    std::vector<ConnectionResult> answers;
    ConnectionManager::Instance()->CheckConnection(
        [&](ConnectionResult r) { answers.push_back(r); });
    // No frame is stepped after the call, so the callback must run before CheckConnection returns.
    EXPECT_EQ(answers, std::vector<ConnectionResult>{ConnectionResult::NetworkCardDisabled});
}

}  // namespace
