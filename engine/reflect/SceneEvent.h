#pragma once
// A scene event: persistent calls read from scene data (target, operation, at most one constant
// argument) followed by runtime listeners. Invoke runs the calls in order, then the listeners;
// a call whose target has been destroyed is skipped. Copies carry the persistent calls only:
// listeners are subscriptions of the running game, not data.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

namespace reflect {
struct OpInfo;
template <class T>
struct Codec;
// The constant argument of a call; enums are held as their number, objects as a handle.
using Arg = std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>>;
}  // namespace reflect

class SceneEvent {
public:
    struct Call {
        Ref<Object> target;
        const reflect::OpInfo* op = nullptr;
        reflect::Arg arg;
    };

    SceneEvent() = default;
    SceneEvent(const SceneEvent& other) : calls_(other.calls_) {}
    SceneEvent& operator=(const SceneEvent& other) {
        calls_ = other.calls_;
        return *this;
    }

    void Invoke() const;
    void operator()() const { Invoke(); }

    EventHandle AddListener(std::function<void()> listener, const void* key = nullptr) {
        return listeners_.Add(std::move(listener), key);
    }
    bool RemoveListener(EventHandle handle) { return listeners_.Remove(handle); }
    bool RemoveListener(const void* key) { return listeners_.RemoveKey(key); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // A persistent call added from code; false (logged) when the target has no such operation
    // taking this argument.
    bool AddPersistentCall(Ref<Object> target, std::string_view method, reflect::Arg arg = {});
    const std::vector<Call>& persistentCalls() const { return calls_; }
    std::size_t persistentCount() const { return calls_.size(); }

private:
    friend struct reflect::Codec<SceneEvent>;
    std::vector<Call> calls_;
    Event<> listeners_;
};

}  // namespace engine
