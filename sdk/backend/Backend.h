#pragma once
// The embedded local backend: an HTTP server bound to 127.0.0.1 only, on its own thread, that
// answers the connectivity probe, serves the remote-config document and collects analytics
// batches. Nothing of the game runs on that thread: its log lines reach the engine log through
// Poll() on the main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sdk::backend {

inline constexpr std::string_view kProbeRoute = "/generate_204";
inline constexpr std::string_view kRemoteConfigRoute = "/remote-config";
inline constexpr std::string_view kAnalyticsBatchRoute = "/analytics/batch";
inline constexpr std::size_t kMaxBatchBytes = std::size_t{1} << 20;

struct BackendOptions {
    int port = 0;  // 0: any free port
    // Read on every request, so it can be edited while the game runs.
    std::string remoteConfigPath = "assets/backend/remote_config.json";
    std::string collectorPath;  // empty: vorn-backend/analytics.jsonl in the temporary folder
};

// Answer: 204. Fail: 503. Hang: no answer until the mode changes or the backend stops.
enum class ProbeMode { Answer, Fail, Hang };

class Backend {
  public:
    Backend();
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The base URL "http://127.0.0.1:<port>", or empty when the server cannot start (logged).
    std::string Start(BackendOptions options = {});
    void Stop();
    bool running() const;
    const std::string& baseUrl() const;
    const std::string& collectorPath() const;

    // Switches for tests and scenarios; any thread.
    void SetProbeMode(ProbeMode mode);
    void SetRemoteConfigDelay(double seconds);
    std::size_t probeCount() const;  // probes answered or held since Start

    void Poll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdk::backend
