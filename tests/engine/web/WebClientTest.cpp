/*
 * Runs the web client against a local backend whose probe route can answer, fail or hang. A
 * request makes progress while its client is driven by Wait or Poll, or by world steps for the
 * main client, so tests loop on one of these until the request is done. The cases cover success,
 * HTTP errors, connection failures, timeouts, cancellation, loss of the network and callbacks that
 * change requests. Reachability is shared process state, so the fixture sets it before and after
 * each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/backend/Backend.h"

namespace {

using engine::WebClient;
using engine::WebRequest;
using engine::WebResult;
using sdk::backend::ProbeMode;

// Checks ready before the deadline, so a condition that already holds succeeds even with no time
// left. The step has to drive whatever ready waits for. The steady clock keeps the limit
// unaffected by changes to the system time.
template <class Ready>
bool Within(double seconds, Ready ready, const std::function<void()>& step) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
    }
    return true;
}

class WebClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Network::SetReachable(true);
        base_ = backend_.Start({});
        // An empty base address means the backend did not start, and no later request could work.
        ASSERT_FALSE(base_.empty());
    }
    void TearDown() override {
        engine::Network::SetReachable(true);
        backend_.SetProbeMode(ProbeMode::Answer);
    }

    std::string Url(std::string_view path) const { return base_ + std::string(path); }
    // True means the request ended, whether in success or failure, so callers check result()
    // afterwards. Wait both passes time and drives the client.
    bool Settle(const WebRequest& r, double seconds = 5) {
        return Within(
            seconds, [&] { return r.isDone(); }, [&] { client_.Wait(0.02); });
    }
    // The server has the request in hand (it is hanging there).
    bool ServerHolds(std::size_t probes) {
        // The client is driven while waiting, since the request has to leave before the backend
        // can count it.
        return Within(
            5, [&] { return backend_.probeCount() >= probes; }, [&] { client_.Wait(0.005); });
    }

    sdk::backend::Backend backend_;
    std::string base_;
    // Declared after backend_, so it is destroyed first, while the server is still there.
    WebClient client_;
};

TEST_F(WebClientTest, ProbeSucceedsAndCallsBackOnceFromPoll) {
    int calls = 0;
    auto r = client_.Get(Url(sdk::backend::kProbeRoute), 5, [&](const WebRequest& done) {
        ++calls;
        EXPECT_TRUE(done.isDone());
        EXPECT_EQ(done.result(), WebResult::Success);
    });
    // Get returns before there is an outcome, and the callback has not run either.
    EXPECT_EQ(r->result(), WebResult::InProgress);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Settle(*r));
    // Extra polls after completion would expose a callback that fires more than once.
    for (int i = 0; i < 3; ++i) client_.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r->responseCode(), 204);
    EXPECT_TRUE(r->error().empty());
    EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(WebClientTest, BodyTextArrives) {
    auto r = client_.Get(Url(sdk::backend::kRemoteConfigRoute), 5);
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_NE(r->text().find("\"interval_between_interstitial\""), std::string::npos);
}

struct ErrorCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
    const char* name;
    std::string path;
    ProbeMode mode;
    long code;
};

class WebClientStatusTest : public WebClientTest,
                            public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(WebClientStatusTest, HttpErrorStatusIsProtocolError) {
    backend_.SetProbeMode(GetParam().mode);
    auto r = client_.Get(Url(GetParam().path), 5);
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::ProtocolError);
    // A status from the server keeps its code in the request, unlike a connection error, where the
    // code stays 0.
    EXPECT_EQ(r->responseCode(), GetParam().code);
    EXPECT_EQ(r->error(), "HTTP " + std::to_string(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, WebClientStatusTest,
    ::testing::Values(ErrorCase{"NotFound", "/no-such-page", ProbeMode::Answer, 404},
                      ErrorCase{"ProbeFails", "/generate_204", ProbeMode::Fail, 503}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, RefusedConnectionIsConnectionError) {
    // A bound socket that never listens refuses connections on its port.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one; getsockname then reads back which it chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    auto r = client_.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", 5);
    ASSERT_TRUE(Settle(*r));
    // Closed after the request settles, so that no other program can take the port and answer in
    // the meantime.
    close(fd);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebClientTest, HangingServerTimesOut) {
    backend_.SetProbeMode(ProbeMode::Hang);
    auto r = client_.Get(Url(sdk::backend::kProbeRoute), 0.2);
    // Shows that the request reached the server, so the timeout that follows comes from the
    // missing answer and not from a failure to connect.
    ASSERT_TRUE(ServerHolds(1));
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

TEST_F(WebClientTest, TraceLeavesOutQueryAndUserName) {
    std::vector<std::string> traced;
    auto id = engine::trace::AddListener([&](const engine::trace::Record& r) {
        if (r.kind == "web") traced.push_back(std::get<std::string>(*r.Find("url")));
    });
    std::string hostAndPath = base_.substr(std::string("http://").size()) + "/generate_204";
    // The address carries user information, a query and a fragment; the trace must keep just the
    // scheme, host, port and path.
    auto r = client_.Get("http://probe:secret@" + hostAndPath + "?key=SECRET#frag", 5);
    ASSERT_TRUE(Settle(*r));
    // The listener writes to a local vector by reference, so it must go before that vector does.
    engine::trace::RemoveListener(id);
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(traced, std::vector<std::string>{"http://" + hostAndPath});
}

TEST_F(WebClientTest, OnlyWebSchemesAreFetched) {
    auto r = client_.Get("file:///etc/hostname", 5);
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_TRUE(r->text().empty());
}

TEST_F(WebClientTest, DestroyingTheRequestCancelsIt) {
    backend_.SetProbeMode(ProbeMode::Hang);
    bool called = false;
    auto r =
        client_.Get(Url(sdk::backend::kProbeRoute), 0, [&](const WebRequest&) { called = true; });
    ASSERT_TRUE(ServerHolds(1));
    // Destroying the handle drops the request at once, with no Poll needed for the active count to
    // fall.
    r.reset();
    EXPECT_EQ(client_.activeCount(), 0u);
    backend_.SetProbeMode(ProbeMode::Answer);
    // A complete second request keeps the client running long enough for a stray callback of the
    // cancelled one to show up.
    auto next = client_.Get(Url(sdk::backend::kProbeRoute), 5);
    ASSERT_TRUE(Settle(*next));
    EXPECT_FALSE(called);
}

TEST_F(WebClientTest, CallbacksMayDisposeTheirRequestAndStartAnother) {
    std::unique_ptr<WebRequest> first, second;
    first = client_.Get(Url(sdk::backend::kProbeRoute), 5, [&](const WebRequest& done) {
        EXPECT_EQ(done.result(), WebResult::Success);
        // This destroys the request that done refers to, so done must not be used after this line.
        first.reset();
        second = client_.Get(Url(sdk::backend::kRemoteConfigRoute), 5);
    });
    // second stays null until the first callback has run, hence the null check before isDone.
    ASSERT_TRUE(Within(
        5, [&] { return second && second->isDone(); }, [&] { client_.Wait(0.02); }));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second->result(), WebResult::Success);
}

TEST_F(WebClientTest, RequestOutlivingItsClientEndsAsConnectionError) {
    backend_.SetProbeMode(ProbeMode::Hang);
    auto client = std::make_unique<WebClient>();
    auto r = client->Get(Url(sdk::backend::kProbeRoute), 0);
    client->Poll();
    client.reset();
    // The request handle stays readable after its client is gone, and holds a final result instead
    // of staying in progress.
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), "web client shut down");
}

TEST_F(WebClientTest, UnreachableNetworkFailsWithoutTouchingTheNetwork) {
    engine::Network::SetReachable(false);
    bool called = false;
    auto r =
        client_.Get(Url(sdk::backend::kProbeRoute), 5, [&](const WebRequest&) { called = true; });
    EXPECT_FALSE(called) << "the callback runs from Poll, never from Get";
    // Even a failure known from the start is delivered by Poll, so callers can rely on Get
    // returning before their callback runs.
    client_.Poll();
    EXPECT_TRUE(called);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), "network unreachable");
    EXPECT_EQ(backend_.probeCount(), 0u);
}

TEST_F(WebClientTest, LosingTheNetworkFailsRequestsInFlight) {
    backend_.SetProbeMode(ProbeMode::Hang);
    auto r = client_.Get(Url(sdk::backend::kProbeRoute), 0);
    ASSERT_TRUE(ServerHolds(1));
    engine::Network::SetReachable(false);
    // One Poll after the loss ends the request. It was started with timeout 0 against a hanging
    // server, so neither a timeout nor an answer accounts for the result.
    client_.Poll();
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    engine::Network::SetReachable(true);
    // The same client must work again once the network is back.
    auto again = client_.Get(Url(sdk::backend::kRemoteConfigRoute), 5);
    ASSERT_TRUE(Settle(*again));
    EXPECT_EQ(again->result(), WebResult::Success);
}

TEST_F(WebClientTest, MainClientIsPolledByTheFrame) {
    engine::World world;
    WebClient::AttachMain(world);
    bool called = false;
    auto r = WebClient::Main().Get(Url(sdk::backend::kProbeRoute), 5,
                                   [&](const WebRequest&) { called = true; });
    ASSERT_TRUE(Within(
        5, [&] { return called; },
        [&] {
            // Nothing here polls the client directly; stepping the world it is attached to does
            // that.
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
    EXPECT_EQ(r->result(), WebResult::Success);
}

}  // namespace

namespace {

// Headless runs settle requests each frame: a slow answer still arrives in the frame after the
// request, so two runs of one scenario see it on the same frame.
TEST_F(WebClientTest, ASettlingFrameWaitsForTheAnswersInFlight) {
    // The answer takes 0.2 seconds, yet the single Step below must not return before it has
    // arrived.
    backend_.SetRemoteConfigDelay(0.2);
    engine::World world;
    WebClient::AttachMain(world, true);
    bool answered = false;
    auto r = WebClient::Main().Get(Url(sdk::backend::kRemoteConfigRoute), 5,
                                   [&](const WebRequest&) { answered = true; });
    world.Step();
    EXPECT_TRUE(answered);
    EXPECT_EQ(r->result(), WebResult::Success);
}

// A request that never answers costs each frame at most the settle bound, and still times out.
TEST_F(WebClientTest, ASettlingFrameGivesUpOnAHangingRequestAfterItsBound) {
    backend_.SetProbeMode(ProbeMode::Hang);
    engine::World world;
    // With a bound of 0.05 and a request timeout of 0.3, the first step gives up while the request
    // is still pending; about six such steps use up the timeout.
    WebClient::AttachMain(world, true, 0.05);
    auto r = WebClient::Main().Get(Url(sdk::backend::kProbeRoute), 0.3);
    const auto started = std::chrono::steady_clock::now();
    world.Step();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(Within(5, [&] { return r->isDone(); }, [&] { world.Step(); }));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    backend_.SetProbeMode(ProbeMode::Answer);
}

}  // namespace
