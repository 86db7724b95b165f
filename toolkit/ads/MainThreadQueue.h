#pragma once
// Brings SDK callbacks onto the engine's main thread. A call posted on the main thread runs at
// once; one posted from another thread waits for the owner's next Drain. After Close nothing
// runs, so a callback that outlives its adapter is dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace VornToolKit {

class MainThreadQueue {
  public:
    MainThreadQueue() : main_(std::this_thread::get_id()) {}

    void Post(std::function<void()> call);
    void Drain();
    void Close();
    bool OnMainThread() const { return std::this_thread::get_id() == main_; }

  private:
    std::thread::id main_;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    bool closed_ = false;
};

}  // namespace VornToolKit
