/*
 * Runs callbacks either straight on the posting thread or in order on one worker, started by the
 * first call that needs it. One condition variable both wakes the worker and tells Wait that a
 * call has finished.
 */
#include "sdk/adsim/CallbackThread.h"

#include <utility>

namespace sdk::adsim {

// The lock is held throughout the call, which is what makes Close wait. It is recursive so that a
// callback can close its own gate.
void Gate::Pass(const std::function<void()>& call) {
    std::lock_guard lock(mutex_);
    if (open_) call();
}

void Gate::Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CallbackThread::Post(bool onWorker, std::shared_ptr<Gate> gate, std::function<void()> call) {
    if (!onWorker) {
        if (gate)
            gate->Pass(call);
        else
            call();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(gate), std::move(call));
        if (!worker_.joinable()) worker_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
}

void CallbackThread::Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since a call leaves it before it runs.
    changed_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;  // what is still queued belongs to a run that has ended
        auto [gate, call] = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Unlocked so the callback can post more work.
        lock.unlock();
        if (gate)
            gate->Pass(call);
        else
            call();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace sdk::adsim
