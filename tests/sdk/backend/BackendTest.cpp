/*
 * Exercises the local HTTP backend over real loopback sockets, covering its probe, remote config
 * and analytics collector routes. A test sets its options, calls Start, then sends requests
 * through a client aimed at the port parsed out of the returned base URL. Results are read back
 * from status codes, response bodies, the collector's file of one JSON document per line and the
 * kernel's /proc socket tables, so the suite needs Linux. Requests are served off the test thread,
 * which is why log lines they cause surface only once the test calls Poll.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/backend/Backend.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sdk::backend::Backend;
using sdk::backend::BackendOptions;
using sdk::backend::ProbeMode;

int PortOf(const std::string& base) {
    return std::stoi(base.substr(base.rfind(':') + 1));
}

// A file that can't be opened reads as no lines, so a count of 0 can also mean the file was never
// created. A final newline adds no empty entry.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Local addresses of listening TCP sockets on `port`, as /proc/net/tcp{,6} spell them.
std::vector<std::string> ListeningAddresses(int port) {
    std::vector<std::string> found;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        // The first line of each table holds the column titles.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            auto colon = local.rfind(':');
            // State 0A is a listening socket, and the port is written in hex: a local field of
            // "0100007F:1F90" matches port 8080 and yields "0100007F".
            if (state == "0A" && std::stoi(local.substr(colon + 1), nullptr, 16) == port)
                found.push_back(local.substr(0, colon));
        }
    }
    return found;
}

class BackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's folders. A
        // parameterised test has a slash in its name, so this can be a nested path, which
        // create_directories makes in full.
        dir_ = fs::temp_directory_path() /
               ("vorn-backend-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Only the outer folder exists at this point; "collected" is left for the backend to
        // create.
        options_.collectorPath = (dir_ / "collected" / "analytics.jsonl").string();
    }
    void TearDown() override {
        // Stopping comes first so that the server no longer uses the folder when it is deleted.
        // Some tests have stopped the backend already, so a second Stop has to be harmless.
        backend_.Stop();
        fs::remove_all(dir_);
    }
    std::future<int> HoldProbe();
    // Reads options_ as they are now, so set them beforehand. A restart may land on a different
    // port, hence a new client each time. The assertion leaves only this helper, not the test that
    // called it.
    void Start() {
        base_ = backend_.Start(options_);
        ASSERT_FALSE(base_.empty());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", PortOf(base_));
        client_->set_read_timeout(5);
    }
    // Rewrites the same path on each call, which lets a test edit the file under a running server.
    // The temporary stream closes at the end of its statement, so the text is written out before
    // the path is returned.
    std::string WriteConfig(const std::string& text) {
        auto path = (dir_ / "remote_config.json").string();
        std::ofstream(path) << text;
        return path;
    }
    // Returns -1 when no response came at all (refused, cut off or timed out), a value no HTTP
    // status can equal.
    int Post(const std::string& body) {
        auto res = client_->Post(std::string(sdk::backend::kAnalyticsBatchRoute), body,
                                 "application/json");
        return res ? res->status : -1;
    }
    // Sent in chunks with no declared length.
    int PostChunked(const std::string& body) {
        auto res = client_->Post(
            std::string(sdk::backend::kAnalyticsBatchRoute),
            [&](std::size_t offset, httplib::DataSink& sink) {
                // The provider is called again with the offset reached so far until done() ends
                // the message. A body of 150000 bytes goes out as 65536, 65536 and 18928; an empty
                // one goes straight to done().
                if (offset < body.size()) {
                    sink.write(body.data() + offset,
                               std::min<std::size_t>(65536, body.size() - offset));
                } else {
                    sink.done();
                }
                return true;
            },
            "application/json");
        return res ? res->status : -1;
    }

    fs::path dir_;
    BackendOptions options_;
    Backend backend_;
    std::string base_;
    // Null until Start has succeeded.
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(BackendTest, ListensOnLoopbackOnly) {
    Start();
    EXPECT_EQ(base_, "http://127.0.0.1:" + std::to_string(PortOf(base_)));
    EXPECT_EQ(ListeningAddresses(PortOf(base_)), std::vector<std::string>{"0100007F"});
    // Another loopback address reaches a server bound to any address, but not this one.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in other{};
    other.sin_family = AF_INET;
    other.sin_port = htons(static_cast<std::uint16_t>(PortOf(base_)));
    inet_pton(AF_INET, "127.0.0.2", &other.sin_addr);
    EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&other), sizeof other), 0);
    close(fd);
}

TEST_F(BackendTest, EachBackendGetsItsOwnFreePortAndATakenPortFails) {
    Start();
    Backend second;
    // Both starts get the same options, so differing addresses show that the port is picked per
    // backend and not fixed by the options.
    std::string other = second.Start(options_);
    EXPECT_NE(other, base_);
    engine::log::Quiet quiet;
    Backend third;
    BackendOptions taken = options_;
    taken.port = PortOf(base_);
    // A failed start is reported by an empty base URL, with no exception, and must leave the
    // backend not running.
    EXPECT_EQ(third.Start(taken), "");
    EXPECT_FALSE(third.running());
}

TEST_F(BackendTest, RestartsAfterStop) {
    Start();
    backend_.Stop();
    EXPECT_FALSE(backend_.running());
    Start();
    auto res = client_->Get(std::string(sdk::backend::kProbeRoute));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
}

TEST_F(BackendTest, ProbeModes) {
    Start();
    for (auto [mode, status] : {std::pair{ProbeMode::Answer, 204}, {ProbeMode::Fail, 503}}) {
        backend_.SetProbeMode(mode);
        auto res = client_->Get(std::string(sdk::backend::kProbeRoute));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, status);
    }
    // Failed probes count as well as answered ones.
    EXPECT_EQ(backend_.probeCount(), 2u);
}

// A probe sent while the backend hangs probes, returned once the backend holds it: its status.
std::future<int> BackendTest::HoldProbe() {
    // The mode has to change before the request goes out, or the probe would be answered at once.
    // The wait below ends on any nonzero count, so this helper suits a backend that has not been
    // probed yet.
    backend_.SetProbeMode(ProbeMode::Hang);
    // The blocked request gets its own thread and its own client, leaving client_ free. Its 10 s
    // read timeout outlasts the short waits in the tests, so a held probe ends by release and not
    // by giving up.
    auto held = std::async(std::launch::async, [&] {
        httplib::Client c("127.0.0.1", PortOf(base_));
        c.set_read_timeout(10);
        auto res = c.Get(std::string(sdk::backend::kProbeRoute));
        return res ? res->status : -1;
    });
    while (backend_.probeCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A future from std::async blocks in its destructor until the request ends, so the test should
    // release the probe by changing the mode or stopping the backend.
    return held;
}

TEST_F(BackendTest, HangingProbeAnswersOnceReleased) {
    Start();
    auto held = HoldProbe();
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Changing the mode must also wake probes that are already held, not just affect later ones.
    backend_.SetProbeMode(ProbeMode::Answer);
    EXPECT_EQ(held.get(), 204);
}

TEST_F(BackendTest, StopReleasesAHangingProbe) {
    Start();
    auto held = HoldProbe();
    backend_.Stop();
    // Either an error status or -1 for a dropped connection will do; only a normal answer would be
    // wrong.
    EXPECT_NE(held.get(), 204);
}

// Connections opened and left idle, or with half a request sent, must not keep the probe waiting:
// with a small fixed pool each held a worker for seconds and the game's probe gave up.
TEST_F(BackendTest, HeldConnectionsDoNotStarveTheProbe) {
    Start();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(PortOf(base_)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> held;
    for (int i = 0; i < 64; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Even connections stay silent. Odd ones send headers without the blank line that ends
        // them, so the server is left waiting for the rest; 32 of each are held. The -1 leaves out
        // the string's terminating null.
        if (i % 2) {
            const char partial[] = "GET /generate_204 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            ASSERT_GT(send(fd, partial, sizeof partial - 1, 0), 0);
        }
        held.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // all accepted and waiting
    const auto asked = std::chrono::steady_clock::now();
    auto res = client_->Get(std::string(sdk::backend::kProbeRoute));
    const auto waited = std::chrono::steady_clock::now() - asked;
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    // Far below the second a held connection may keep its worker (the fault took about 8 s).
    EXPECT_LT(waited, std::chrono::milliseconds(900));
    // Closed only after the probe has been timed, since closing them earlier would free whatever
    // they occupy.
    for (int fd : held) close(fd);
}

TEST_F(BackendTest, ServesTheConfigFileAsEditedWhileRunning) {
    options_.remoteConfigPath = WriteConfig(R"({"entries": {"max_retry_load_ad": "3"}})");
    Start();
    auto first = client_->Get(std::string(sdk::backend::kRemoteConfigRoute));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(json::parse(first->body)["entries"]["max_retry_load_ad"], "3");
    // Same path, new text, no restart: the second answer can be "5" only if the file is read again
    // after Start.
    WriteConfig(R"({"entries": {"max_retry_load_ad": "5"}})");
    auto second = client_->Get(std::string(sdk::backend::kRemoteConfigRoute));
    ASSERT_TRUE(second);
    EXPECT_EQ(json::parse(second->body)["entries"]["max_retry_load_ad"], "5");
}

TEST_F(BackendTest, ShippedConfigHoldsTextValuesOnly) {
    // A relative path, so the test must run from the folder that contains assets.
    options_.remoteConfigPath = "assets/backend/remote_config.json";
    Start();
    auto res = client_->Get(std::string(sdk::backend::kRemoteConfigRoute));
    ASSERT_TRUE(res);
    // The backend answers 500 when an entry is not text, so a 200 here vouches for every entry,
    // not just the ones compared below.
    ASSERT_EQ(res->status, 200);
    json entries = json::parse(res->body)["entries"];
    EXPECT_EQ(entries["interval_between_interstitial"], "30");
    EXPECT_EQ(entries["inter_endgame_type"], "Type1");
    EXPECT_FALSE(entries.contains("order_level")) << "the level order stays the game's own";
}

// One refused document. The name becomes part of the test's name, so it must be alphanumeric; the
// complaint is the text expected right after the file path and ": " in the log.
struct BadConfig {
    const char* name;
    const char* text;  // null: no file at all
    const char* complaint;
};

class BadConfigTest : public BackendTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(BadConfigTest, IsRefusedWithTheFileAndPointerLogged) {
    options_.remoteConfigPath =
        GetParam().text ? WriteConfig(GetParam().text) : (dir_ / "missing.json").string();
    Start();
    std::vector<std::string> errors;
    // Added after Start, so errors from starting up would not be counted.
    auto sink = engine::log::AddSink([&](engine::log::Level level, std::string_view text) {
        if (level == engine::log::Level::Error) errors.emplace_back(text);
    });
    engine::log::Quiet quiet;
    auto res = client_->Get(std::string(sdk::backend::kRemoteConfigRoute));
    EXPECT_TRUE(errors.empty()) << "server-thread lines wait for Poll on the main thread";
    backend_.Poll();
    // The sink refers to the local vector, so it is removed before the first ASSERT, which could
    // return early and leave it pointing at a dead object.
    engine::log::RemoveSink(sink);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(options_.remoteConfigPath + ": " + GetParam().complaint),
              std::string::npos)
        << errors[0];
}

// In NumberValue a good entry precedes the bad one, so the pointer has to name the right key. JSON
// Pointer writes a slash inside a key as ~1, hence "a~1b" for "a/b".
INSTANTIATE_TEST_SUITE_P(
    Documents, BadConfigTest,
    ::testing::Values(BadConfig{"NotJson", "{\"entries\": {", "not valid JSON"},
                      BadConfig{"NoEntries", R"({"values": {}})", "/entries: expected an object"},
                      BadConfig{"NumberValue", R"({"entries": {"a": "1", "max_retry_load_ad": 3}})",
                                "/entries/max_retry_load_ad: expected a text value"},
                      BadConfig{"SlashInKey", R"({"entries": {"a/b": true}})", "/entries/a~1b:"},
                      BadConfig{"Missing", nullptr, "cannot read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, SlowConfigOutlastsAShortTimeout) {
    options_.remoteConfigPath = "assets/backend/remote_config.json";
    Start();
    backend_.SetRemoteConfigDelay(0.5);
    // Seconds, then microseconds: 0.1 s, well short of the half-second delay, so the first request
    // gets no response. Both settings are put back before the second.
    client_->set_read_timeout(0, 100000);
    EXPECT_FALSE(client_->Get(std::string(sdk::backend::kRemoteConfigRoute)));
    backend_.SetRemoteConfigDelay(0);
    client_->set_read_timeout(5);
    auto res = client_->Get(std::string(sdk::backend::kRemoteConfigRoute));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(BackendTest, CollectorAppendsEachBatchAsOneLine) {
    Start();
    json a = {{"events", {{{"name", "level_start"}, {"params", {{"level", 3}}}}}}};
    // dump writes the newline inside "x\ny" as an escape, so the only raw line breaks in this body
    // come from the indentation. The collector must remove those without changing the value, and
    // must take an array as readily as an object.
    json b = json::array({"x\ny", 2});
    EXPECT_EQ(Post(a.dump()), 204);
    EXPECT_EQ(Post(b.dump(2)), 204) << "pretty-printed over several lines";
    auto lines = Lines(backend_.collectorPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0]), a);
    EXPECT_EQ(json::parse(lines[1]), b);
}

TEST_F(BackendTest, ConcurrentBatchesNeverInterleave) {
    Start();
    std::vector<std::thread> senders;
    for (int t = 0; t < 6; ++t)
        senders.emplace_back([&, t] {
            // Each thread has its own client, so the requests really overlap. The 2000-byte
            // padding makes lines long enough for a torn write to show up as broken JSON.
            httplib::Client c("127.0.0.1", PortOf(base_));
            for (int i = 0; i < 15; ++i)
                c.Post(std::string(sdk::backend::kAnalyticsBatchRoute),
                       json{{"sender", t}, {"i", i}, {"pad", std::string(2000, 'p')}}.dump(),
                       "application/json");
        });
    for (auto& s : senders) s.join();
    auto lines = Lines(backend_.collectorPath());
    // 6 senders times 15 batches. Their statuses are not checked, so this count is what catches a
    // lost one.
    ASSERT_EQ(lines.size(), 90u);
    for (const auto& line : lines) EXPECT_TRUE(json::accept(line)) << line.substr(0, 80);
}

TEST_F(BackendTest, RejectsBodiesThatAreNotJsonOrTooLarge) {
    Start();
    engine::log::Quiet quiet;
    // In turn: plain text, a document cut short, a byte that is not valid UTF-8, an empty body and
    // two documents in one.
    for (const std::string body : {"not json", "{\"a\": ", "\"\xff\"", "", "{} {}"})
        EXPECT_EQ(Post(body), 400) << body;
    // The two quotes bring this to exactly the limit. Adding a space keeps it valid JSON but one
    // byte over, so only the size can be the reason for a 413.
    std::string limit = "\"" + std::string(sdk::backend::kMaxBatchBytes - 2, 'a') + "\"";
    EXPECT_EQ(Post(limit + " "), 413);
    // With no declared length the excess can't be known from the headers, so the limit has to hold
    // while the body is being read.
    EXPECT_EQ(PostChunked(limit + " "), 413);
    EXPECT_EQ(Post(limit), 204) << "exactly the limit is accepted";
    EXPECT_EQ(PostChunked(limit), 204);
    auto lines = Lines(backend_.collectorPath());
    // Just the two accepted bodies left a line; the refused ones wrote nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), sdk::backend::kMaxBatchBytes);
    EXPECT_EQ(lines[1], lines[0]);
    // Hands over waiting server-thread log lines while quiet is still in scope.
    backend_.Poll();
}

}  // namespace
