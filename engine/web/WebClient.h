#pragma once
// Runs HTTP GETs and POSTs on libcurl's multi interface. Poll() never blocks: the frame calls it
// once on the main thread, and completion callbacks run inside it, never inside Get().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/web/WebRequest.h"

namespace engine {

class World;

class WebClient {
  public:
    using Callback = std::function<void(const WebRequest&)>;

    WebClient();
    // Requests still held by their owners end as ConnectionError, without callbacks.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // http and https only; timeoutSeconds <= 0 means no time-out. The callback may destroy the
    // request.
    [[nodiscard]] std::unique_ptr<WebRequest> Get(std::string url, double timeoutSeconds,
                                                  Callback onDone = {});
    // As Get, sending `body` with the given content type (which may not hold line breaks).
    [[nodiscard]] std::unique_ptr<WebRequest> Post(std::string url, std::string body,
                                                   std::string contentType, double timeoutSeconds,
                                                   Callback onDone = {});
    void Poll();
    // Waits up to maxSeconds for socket activity, then polls. Tests and tools only, never a frame.
    void Wait(double maxSeconds);
    std::size_t activeCount() const;

    // The process-wide client; AttachMain polls it in the world's Input phase every frame.
    // `settle` (headless runs on a virtual clock): each frame first waits, up to `settleSeconds`
    // of real time, until every request in flight has its answer, so a request sent in one
    // frame completes in the next whatever the machine's speed, and runs repeat frame for frame.
    static WebClient& Main();
    static std::uint32_t AttachMain(World& world, bool settle = false, double settleSeconds = 2.0);
    // Waits until no request is in flight or `maxSeconds` of real time have passed, then polls.
    void Settle(double maxSeconds);

  private:
    friend class WebRequest;
    struct Upload;
    std::unique_ptr<WebRequest> Send(std::string url, double timeoutSeconds, Callback onDone,
                                     std::unique_ptr<Upload> upload);
    void Release(std::uint64_t id);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
