#pragma once
// Where an ad SDK runs its caller's callbacks: right away on the calling (main) thread, or on
// one worker thread of its own, in the order posted, as real ad SDKs do. A Gate lets an advert
// that is destroyed stop what is still queued for it and wait for a call already running.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sdk::adsim {

class Gate {
  public:
    // Runs `call` unless closed; closing waits for a call in progress (on another thread).
    void Pass(const std::function<void()>& call);
    void Close();

  private:
    std::recursive_mutex mutex_;
    bool open_ = true;
};

class CallbackThread {
  public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(bool onWorker, std::shared_ptr<Gate> gate, std::function<void()> call);
    // Until the worker has run everything posted so far.
    void Wait();

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::shared_ptr<Gate>, std::function<void()>>> queue_;
    bool running_ = false;  // the worker is inside a call
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace sdk::adsim
