/*
 * Runs a posted call at once on the main thread or holds it for Drain; one mutex guards the flag
 * and the list, and it is never held while a call runs.
 */
#include "toolkit/ads/MainThreadQueue.h"

namespace VornToolKit {

void MainThreadQueue::Post(std::function<void()> call) {
    if (OnMainThread()) {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return;
        }
        call();
        return;
    }
    std::lock_guard lock(mutex_);
    if (!closed_) pending_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        calls.swap(pending_);
    }
    for (auto& call : calls) {
        {
            // An earlier call may have closed the queue, so the flag is read again.
            std::lock_guard lock(mutex_);
            if (closed_) return;
        }
        call();
    }
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(pending_);
}

}  // namespace VornToolKit
