#pragma once
// The result of an asynchronous call, as the real SDK's Future: pending until the stand-in
// completes it on the main thread, from the frame loop. OnCompletion keeps one callback (a later
// one replaces it); on a future already complete it runs at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace sdk::firebase {

enum class FutureStatus { Complete, Pending, Invalid };

namespace detail {

template <class T>
struct FutureState {
    FutureStatus status = FutureStatus::Pending;
    int error = 0;
    std::string message;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::function<void()> onCompletion;
};

}  // namespace detail

template <class T>
class Future {
  public:
    Future() = default;  // Invalid
    FutureStatus status() const { return state_ ? state_->status : FutureStatus::Invalid; }
    // 0 on success.
    int error() const { return state_ ? state_->error : 0; }
    const std::string& error_message() const {
        static const std::string none;
        return state_ ? state_->message : none;
    }
    // Null until complete, and for a failed call.
    template <class U = T>
    requires(!std::is_void_v<U>) const U* result() const {
        return state_ && state_->value ? &*state_->value : nullptr;
    }
    void OnCompletion(std::function<void(const Future<T>&)> callback) const {
        if (!state_) return;
        if (state_->status == FutureStatus::Complete) return callback(*this);
        // Weak: a future that never completes must not keep itself alive through its callback.
        state_->onCompletion = [weak = std::weak_ptr(state_), callback = std::move(callback)] {
            if (auto state = weak.lock()) callback(Future(std::move(state)));
        };
    }

  private:
    template <class>
    friend class Promise;
    explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::FutureState<T>> state_;
};

// The stand-in's side of a Future. Completing twice is ignored.
template <class T>
class Promise {
  public:
    Promise() : state_(std::make_shared<detail::FutureState<T>>()) {}
    Future<T> future() const { return Future<T>(state_); }
    bool pending() const { return state_->status == FutureStatus::Pending; }

    template <class... V>
    void Succeed(V&&... value) {
        if (!pending()) return;
        if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<V>(value)...);
        Finish();
    }
    // A failed call may still carry a result (the real SDK's futures do, e.g. a status).
    template <class... V>
    void Fail(int error, std::string message, V&&... value) {
        if (!pending()) return;
        state_->error = error;
        state_->message = std::move(message);
        if constexpr (!std::is_void_v<T>)
            if constexpr (sizeof...(V) > 0) state_->value.emplace(std::forward<V>(value)...);
        Finish();
    }

  private:
    void Finish() {
        state_->status = FutureStatus::Complete;
        if (auto callback = std::move(state_->onCompletion)) callback();
    }
    std::shared_ptr<detail::FutureState<T>> state_;
};

}  // namespace sdk::firebase
