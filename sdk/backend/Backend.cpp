/*
 * Serves three loopback HTTP routes, with one shared state between the caller and the server's
 * threads. The caller runs Start, Stop and Poll, while the library's accept thread and worker pool
 * run the handlers. A probe can be held and a config reply delayed on the same condition variable,
 * and Stop wakes both before it joins the thread. Handlers queue their log lines under the mutex,
 * and Poll takes them out and writes them. An analytics batch passes a size check and a JSON
 * check, then becomes one line of the collector file.
 */
#include "sdk/backend/Backend.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/backend/RemoteConfigDocument.h"
#include "sdk/backend/WorkerPool.h"

namespace sdk::backend {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Enough for a few hundred held connections on loopback; more queue for a free worker.
constexpr std::size_t kMaxWorkers = 512;
constexpr int kBacklog = 512;

std::string DefaultCollectorPath() {
    return (std::filesystem::temp_directory_path() / "vorn-backend" / "analytics.jsonl").string();
}

// A valid JSON text holds line breaks only as insignificant whitespace.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// The library listens with a backlog of 5, so a burst of connections (a few dozen clients at
// once) has its handshakes dropped and retried a second later. Linux lets a listening socket's
// backlog be raised by calling listen() again; the library keeps the socket to itself, so it is
// found among our descriptors by its port.
void WidenBacklog(int port) {
    // With the error code passed in, a folder that cannot be opened gives an empty loop, and the
    // library's backlog stays in force.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        int listening = 0;
        socklen_t size = sizeof listening;
        // Files and pipes fail this call and connected sockets report 0, so only listening sockets
        // go on to the port check.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET ||
            ntohs(address.sin_port) != port)
            continue;
        listen(fd, kBacklog);
        return;
    }
}

}  // namespace

// Lives on the heap at a fixed address, which the route handlers and the server thread hold on to
// until Stop has joined the thread.
struct Backend::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Tells Start that the accept loop has ended, so its wait finishes even if the server never
    // gets running.
    std::atomic<bool> listenReturned{false};
    BackendOptions options;
    std::string baseUrl;

    std::atomic<ProbeMode> probeMode{ProbeMode::Answer};
    std::atomic<double> configDelay{0};
    std::atomic<std::size_t> probes{0};

    std::mutex mutex;  // guards stopping, messages and the collector file
    std::condition_variable wake;
    bool stopping = false;
    std::vector<std::pair<engine::log::Level, std::string>> messages;

    // Locks the mutex itself, so the caller must not hold it: std::mutex cannot be locked twice by
    // one thread.
    void Say(engine::log::Level level, std::string text) {
        std::lock_guard lock(mutex);
        messages.emplace_back(level, "backend: " + std::move(text));
    }

    void Probe(httplib::Response& res) {
        // Counted before the wait, so a held probe already shows in probeCount().
        ++probes;
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || probeMode != ProbeMode::Hang; });
        // Stopping wins over the mode: a probe released by Stop() gets 503, while one released by
        // a change to Answer gets 204.
        res.status = !stopping && probeMode == ProbeMode::Answer ? 204 : 503;
    }

    void RemoteConfig(httplib::Response& res) {
        {
            std::unique_lock lock(mutex);
            // The delay is read once per request, so a later change does not shorten or lengthen a
            // wait already begun.
            auto delay = std::chrono::duration<double>(configDelay.load());
            // True only when the backend is stopping; a delay that runs out gives false and the
            // document is served. The lock ends with this block, because Say() below needs it.
            if (wake.wait_for(lock, delay, [&] { return stopping; })) {
                res.status = 503;
                return;
            }
        }
        RemoteConfigDocument doc = ReadRemoteConfigDocument(options.remoteConfigPath);
        if (doc.json.empty()) {
            Say(engine::log::Level::Error, doc.error);
            res.status = 500;
            res.set_content(doc.error, "text/plain");
            return;
        }
        res.set_content(doc.json, "application/json");
    }

    void Collect(const httplib::Request& req, const httplib::ContentReader& read,
                 httplib::Response& res) {
        // The library caps declared lengths only; a chunked body is capped here. Either way the
        // rest is read and dropped, so the client gets its answer.
        std::string body;
        bool tooLarge = false;
        bool complete = read([&](const char* data, std::size_t length) {
            // The flag stays set once raised, since clearing the body restarts its size at zero.
            // With 1,000,000 bytes held, a 60,000-byte chunk makes 1,060,000, over the cap of
            // 1,048,576, and later chunks are dropped too.
            tooLarge = tooLarge || body.size() + length > kMaxBatchBytes;
            if (tooLarge)
                body.clear();
            else
                body.append(data, length);
            return true;
        });
        tooLarge =
            tooLarge || req.get_header_value<std::uint64_t>("Content-Length") > kMaxBatchBytes;
        // Tested before completeness, because a body refused for its declared length may also
        // count as an incomplete read and would otherwise be answered 400.
        if (tooLarge) {
            Say(engine::log::Level::Warning, "analytics batch rejected: larger than 1 MiB");
            res.status = 413;
            return;
        }
        // Checks the syntax without throwing or building a value. An empty body is not JSON
        // either, so it gets 400.
        if (!complete || !nlohmann::json::accept(body)) {
            Say(engine::log::Level::Warning, "analytics batch rejected: the body is not JSON");
            res.status = 400;
            res.set_content("the body is not JSON", "text/plain");
            return;
        }
        // Held through the write, so batches arriving together cannot mix their bytes within a
        // line.
        std::lock_guard lock(mutex);
        std::ofstream out(options.collectorPath, std::ios::app | std::ios::binary);
        out << OneLine(std::move(body)) << '\n' << std::flush;
        // Covers a failed open as well as a failed write; the flush above brings buffered write
        // errors out before this test.
        if (!out) {
            // Added directly, since Say() would try to lock the mutex already held here.
            messages.emplace_back(
                engine::log::Level::Error,
                "backend: " + options.collectorPath + ": cannot append the analytics batch");
            res.status = 500;
            return;
        }
        res.status = 204;
    }

    // Has to run before the port is bound, because the socket options are applied when the library
    // creates its socket.
    void Routes() {
        server->Get(std::string(kProbeRoute),
                    [this](const httplib::Request&, httplib::Response& res) { Probe(res); });
        server->Get(std::string(kRemoteConfigRoute),
                    [this](const httplib::Request&, httplib::Response& res) { RemoteConfig(res); });
        server->Post(std::string(kAnalyticsBatchRoute),
                     [this](const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& read) { Collect(req, read, res); });
        // The library's default, SO_REUSEPORT, would let another process share the port.
        server->set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        server->set_payload_max_length(kMaxBatchBytes);
        // One request per connection, and short waits: an idle or slow client holds its worker
        // (and Stop()) at most a second, and every connection gets a worker of its own.
        server->set_keep_alive_max_count(1);
        server->set_keep_alive_timeout(1);
        server->set_read_timeout(1);
        server->set_write_timeout(1);
        // The library takes ownership of the pool and deletes it when listening ends.
        server->new_task_queue = [] { return new WorkerPool(kMaxWorkers); };
    }
};

Backend::Backend() : impl_(std::make_unique<Impl>()) {}

Backend::~Backend() {
    Stop();
}

std::string Backend::Start(BackendOptions options) {
    Impl& m = *impl_;
    if (m.server) {
        // The new options are dropped: the running server keeps its first port and paths.
        engine::log::Warning("backend: already running at " + m.baseUrl);
        return m.baseUrl;
    }
    if (options.collectorPath.empty()) options.collectorPath = DefaultCollectorPath();
    std::error_code ec;
    auto folder = std::filesystem::path(options.collectorPath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Not fatal: the probe and config routes still work, and a batch that cannot be written gets
    // 500.
    if (ec)
        engine::log::Error("backend: " + folder.string() +
                           ": cannot create the folder: " + ec.message());
    m.options = std::move(options);
    m.server = std::make_unique<httplib::Server>();
    m.Routes();
    int port = m.options.port;
    if (port == 0)
        port = m.server->bind_to_any_port(kLoopback);
    else if (!m.server->bind_to_port(kLoopback, port))
        port = -1;
    // The socket already listens once bound, so the backlog is raised before the first connection
    // is accepted.
    if (port > 0) WidenBacklog(port);
    if (port <= 0) {
        engine::log::Error("backend: cannot listen on " + std::string(kLoopback) + ":" +
                           std::to_string(m.options.port));
        // An empty server pointer is what running() and a later Start() go by, so a failed start
        // can be tried again.
        m.server.reset();
        return {};
    }
    // Cleared before the thread starts; a true left from an earlier run would end the wait below
    // at once.
    m.listenReturned = false;
    m.probes = 0;
    m.thread = std::thread([&m] {
        m.server->listen_after_bind();
        m.listenReturned = true;
    });
    // Stop() works only once the accept loop runs.
    while (!m.server->is_running() && !m.listenReturned)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (m.listenReturned) {
        // Joined first, because the thread uses the server until it returns.
        m.thread.join();
        m.server.reset();
        engine::log::Error("backend: the server on port " + std::to_string(port) +
                           " stopped at once");
        return {};
    }
    m.baseUrl = "http://" + std::string(kLoopback) + ":" + std::to_string(port);
    engine::log::Info("backend: listening at " + m.baseUrl);
    return m.baseUrl;
}

// The order matters: held handlers are woken before the join, since the listening thread waits for
// its workers to finish and a hanging probe would block it. Does nothing when no server is
// running.
void Backend::Stop() {
    Impl& m = *impl_;
    if (!m.server) return;
    {
        std::lock_guard lock(m.mutex);
        // Set under the mutex, so a handler between testing its condition and going to sleep
        // cannot miss the wake-up.
        m.stopping = true;
    }
    m.wake.notify_all();
    m.server->stop();
    m.thread.join();
    m.server.reset();
    // Ready for another Start(); left true, every probe would get 503.
    m.stopping = false;
    // Writes the lines that handlers queued up to the end.
    Poll();
    engine::log::Info("backend: stopped");
    m.baseUrl.clear();
}

bool Backend::running() const {
    return impl_->server != nullptr;
}
const std::string& Backend::baseUrl() const {
    return impl_->baseUrl;
}
// Empty before the first Start(), then the path in use, with the default filled in; it stays after
// Stop().
const std::string& Backend::collectorPath() const {
    return impl_->options.collectorPath;
}

void Backend::SetProbeMode(ProbeMode mode) {
    {
        // The mode is atomic, but the lock is still needed: without it a probe about to sleep
        // could miss the notification and hang on.
        std::lock_guard lock(impl_->mutex);
        impl_->probeMode = mode;
    }
    impl_->wake.notify_all();
}

void Backend::SetRemoteConfigDelay(double seconds) {
    // A negative delay becomes 0, so -2 means an immediate reply.
    impl_->configDelay = std::max(0.0, seconds);
}

std::size_t Backend::probeCount() const {
    return impl_->probes;
}

void Backend::Poll() {
    std::vector<std::pair<engine::log::Level, std::string>> lines;
    {
        std::lock_guard lock(impl_->mutex);
        // Swapped out so that the log is written without the lock, and handlers can queue new
        // lines meanwhile. The order of the lines is kept.
        lines.swap(impl_->messages);
    }
    for (auto& [level, text] : lines) engine::log::Write(level, text);
}

}  // namespace sdk::backend
