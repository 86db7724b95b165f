/*
 * Posts bodies to a local backend that appends the accepted ones to a collector file, then
 * compares that file with what was sent. Each test posts, drives the client until the request is
 * done and reads the file back. Failed posts must leave no line behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/backend/Backend.h"

namespace {

namespace fs = std::filesystem;
using engine::WebRequest;
using engine::WebResult;

class WebPostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Network::SetReachable(true);
        // The process id keeps test processes that run at the same time out of each other's files.
        // The removal below clears leftovers from an earlier process with the same id.
        dir_ = fs::temp_directory_path() / ("vorn-webpost-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        sdk::backend::BackendOptions options;
        options.collectorPath = (dir_ / "analytics.jsonl").string();
        base_ = backend_.Start(options);
        ASSERT_FALSE(base_.empty());
    }
    void TearDown() override {
        engine::Network::SetReachable(true);
        // The server stops before its output directory is removed.
        backend_.Stop();
        fs::remove_all(dir_);
    }
    // Gives up after five seconds. True covers failed requests too, so the result needs its own
    // check.
    bool Settle(const WebRequest& r) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!r.isDone() && std::chrono::steady_clock::now() < end) client_.Wait(0.02);
        return r.isDone();
    }
    // Returns one entry per line. If the file does not exist the stream fails to open and the
    // result is empty, which the tests for failed posts accept.
    std::vector<std::string> Collected() const {
        std::ifstream in(dir_ / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string Batch() const { return base_ + std::string(sdk::backend::kAnalyticsBatchRoute); }

    fs::path dir_;
    sdk::backend::Backend backend_;
    std::string base_;
    engine::WebClient client_;
};

TEST_F(WebPostTest, BodiesReachTheCollectorWhateverTheirSize) {
    // The large one would wait for a 100-continue answer if curl asked for one.
    const std::string small = R"({"events":[1]})";
    const std::string large = R"({"pad":")" + std::string(200000, 'p') + R"("})";
    int calls = 0;
    auto a =
        client_.Post(Batch(), small, "application/json", 5, [&](const WebRequest&) { ++calls; });
    auto b =
        client_.Post(Batch(), large, "application/json", 5, [&](const WebRequest&) { ++calls; });
    ASSERT_TRUE(Settle(*a));
    ASSERT_TRUE(Settle(*b));
    EXPECT_EQ(a->result(), WebResult::Success);
    EXPECT_EQ(b->result(), WebResult::Success);
    EXPECT_EQ(a->responseCode(), 204);
    EXPECT_EQ(calls, 2);
    auto lines = Collected();
    ASSERT_EQ(lines.size(), 2u);
    // Both posts are in flight together, so either body may be written first.
    EXPECT_TRUE((lines[0] == small && lines[1] == large) ||
                (lines[0] == large && lines[1] == small));
}

TEST_F(WebPostTest, RefusedBodyIsAProtocolError) {
    auto r = client_.Post(Batch(), "not json", "application/json", 5);
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::ProtocolError);
    EXPECT_EQ(r->responseCode(), 400);
    EXPECT_TRUE(Collected().empty());
}

TEST_F(WebPostTest, LineBreakInContentTypeNeverLeaves) {
    // A line break inside a header value would end that header and begin another, so the post has
    // to fail before anything reaches the collector.
    auto r = client_.Post(Batch(), "{}", "application/json\r\nX-Injected: 1", 5);
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("line break"), std::string::npos) << r->error();
    EXPECT_TRUE(Collected().empty());
}

TEST_F(WebPostTest, OfflinePostFailsAndSendsNothing) {
    engine::Network::SetReachable(false);
    auto r = client_.Post(Batch(), "{}", "application/json", 5);
    ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_TRUE(Collected().empty());
}

}  // namespace
