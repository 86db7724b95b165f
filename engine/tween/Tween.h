#pragma once
// Tweens: values animated over time by the one tween manager, which runs in the World's Tweens
// phase (installed when first used in a World, dropped with it).
//
//   DOScale(content, Vec3::one(), 0.3f).SetEase(Ease::OutBack).SetUpdate(true)
//       .OnComplete([this] { Shown(); });
//   Tweens::Kill(gameObject());  // stop whatever moves this object
//
// Timing: a tween counts time from the frame it is created in, as WaitForSeconds does, and reads
// its start value when it starts (after its delay); one of zero length lands in the Tweens phase
// of that frame, before LateUpdate and drawing. Game time by default; SetUpdate(true) runs it on
// real time. A tween whose target is destroyed is dropped silently, callbacks and all.
// Records are pooled: starting, looping and completing a tween allocate nothing once the pool
// has grown, provided callbacks capture at most 48 bytes and getters/setters at most 16.
//
// Adding targets from another folder, without touching this one:
//   - bind a component's getter and setter (member functions or free functions):
//       Tweens::To<&Gauge::Level, &Gauge::SetLevel>(gauge, 1.f, 0.5f);
//   - or specialise a property of engine/tween/Properties.h (AlphaProperty, ColorProperty,
//     FillAmountProperty, AnchoredPositionProperty) for the component type, which makes
//     DOFade / DOColor / DOFillAmount / DOAnchorPos(X/Y) work on it.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/TweenValue.h"

namespace engine {

enum class LoopType : std::uint8_t { Restart, Yoyo };

using TweenCallback = SmallFunction<void()>;

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never matches a record
    bool operator==(const TweenId&) const = default;
};

namespace detail {
using Getter = SmallFunction<TweenValue(Object*), 16>;
using Setter = SmallFunction<void(Object*, const TweenValue&), 16>;

// What a value tween reads and writes; built by the To() templates.
struct TweenSetup {
    Object* target = nullptr;  // null for a plain value
    Getter get;
    Setter set;
    TweenValue end;
    float duration = 0;
    bool shortestAngles = false;  // rotations turn the short way round
};
TweenId CreateTween(TweenSetup&& setup);

enum class TweenEvent { Start, Update, Complete };
void SetEase(TweenId id, Ease ease);
void SetDelay(TweenId id, float seconds);
void SetLoops(TweenId id, int loops, LoopType type);
void SetUpdate(TweenId id, bool ignoreTimeScale);
void SetTarget(TweenId id, const Object& target);
void SetCallback(TweenId id, TweenEvent event, TweenCallback&& callback);
void SetRelative(TweenId id, bool relative);
void SetSpeedBased(TweenId id, bool speedBased);
void From(TweenId id, bool relative);
void Kill(TweenId id, bool complete);
bool IsActive(TweenId id);

template <auto Get, class T>
using PropertyValue = std::remove_cvref_t<std::invoke_result_t<decltype(Get), T&>>;
template <class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<G&>>;

template <auto Get, auto Set, class T>
TweenSetup PropertySetup(T& target, PropertyValue<Get, T> end, float duration) {
    using V = PropertyValue<Get, T>;
    TweenSetup s;
    s.target = &target;
    s.get = [](Object* o) { return Pack<V>(std::invoke(Get, *static_cast<T*>(o))); };
    s.set = [](Object* o, const TweenValue& v) {
        std::invoke(Set, *static_cast<T*>(o), Unpack<V>(v));
    };
    s.end = Pack<V>(end);
    s.duration = duration;
    return s;
}
}  // namespace detail

// Settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenOptions {
public:
    Self SetEase(Ease ease) const {
        detail::SetEase(id_, ease);
        return self();
    }
    // Seconds before it starts; ignored once it has started.
    Self SetDelay(float seconds) const {
        detail::SetDelay(id_, seconds);
        return self();
    }
    // -1 loops forever. Yoyo plays every other loop backwards (sequences only restart).
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        detail::SetLoops(id_, loops, type);
        return self();
    }
    // true: real time, so it runs while timeScale is 0 (popups animate over a paused game).
    Self SetUpdate(bool ignoreTimeScale) const {
        detail::SetUpdate(id_, ignoreTimeScale);
        return self();
    }
    // Ties a plain-value tween or a sequence to an object for Tweens::Kill and liveness.
    Self SetTarget(const Object& target) const {
        detail::SetTarget(id_, target);
        return self();
    }
    // Once, when it starts after its delay.
    Self OnStart(TweenCallback cb) const { return On(detail::TweenEvent::Start, std::move(cb)); }
    // After every change of the value.
    Self OnUpdate(TweenCallback cb) const { return On(detail::TweenEvent::Update, std::move(cb)); }
    // Once, at the end of its last loop or on Kill(true); the handle already reads as dead.
    Self OnComplete(TweenCallback cb) const {
        return On(detail::TweenEvent::Complete, std::move(cb));
    }

    // Stops it; with complete, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const { detail::Kill(id_, complete); }
    void Complete() const { detail::Kill(id_, true); }
    // False once it has completed or been killed (a tween in a sequence lives as long as it).
    bool IsActive() const { return detail::IsActive(id_); }
    explicit operator bool() const { return IsActive(); }
    TweenId id() const { return id_; }

protected:
    TweenOptions() = default;
    explicit TweenOptions(TweenId id) : id_(id) {}

private:
    Self self() const { return static_cast<const Self&>(*this); }
    Self On(detail::TweenEvent e, TweenCallback&& cb) const {
        detail::SetCallback(id_, e, std::move(cb));
        return self();
    }
    TweenId id_;
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenOptions(id) {}
    // The given value becomes an offset from the start value.
    Tween SetRelative(bool relative = true) const {
        detail::SetRelative(id(), relative);
        return *this;
    }
    // The duration given is a speed instead: units (degrees for rotations) per second along the
    // change, turned into a duration when it starts. Not for tweens inside a sequence.
    Tween SetSpeedBased(bool speedBased = true) const {
        detail::SetSpeedBased(id(), speedBased);
        return *this;
    }
    // Swaps the ends: the target takes the given value (an offset when relative) at once and
    // tweens back to the value it had.
    Tween From(bool relative = false) const {
        detail::From(id(), relative);
        return *this;
    }
};

class Tweens {
public:
    // A component property by its getter and setter (member functions or free functions
    // taking the component); the value type (float, Vec2, Vec3, Color) comes from the getter.
    template <auto Get, auto Set, class T>
    requires std::derived_from<T, Object> && Tweenable<detail::PropertyValue<Get, T>>
    static Tween To(T& target, detail::PropertyValue<Get, T> end, float duration) {
        return Tween(detail::CreateTween(detail::PropertySetup<Get, Set>(target, end, duration)));
    }
    // A plain value by getter and setter closures. Without SetTarget nothing ends it early, so
    // the closures must stay valid for its whole run.
    template <class G, class S>
    requires Tweenable<detail::GetterValue<G>> && std::invocable<S&, detail::GetterValue<G>>
    static Tween To(G getter, S setter, detail::GetterValue<G> end, float duration) {
        using V = detail::GetterValue<G>;
        detail::TweenSetup s;
        s.get = [getter](Object*) mutable { return Pack<V>(getter()); };
        s.set = [setter](Object*, const TweenValue& v) mutable { setter(Unpack<V>(v)); };
        s.end = Pack<V>(end);
        s.duration = duration;
        return Tween(detail::CreateTween(std::move(s)));
    }

    // Tweens whose target is `target`; for a scene object also those of its components. With
    // complete they jump to their end and run OnComplete. Returns how many were stopped.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    // Running top-level tweens and sequences.
    static std::size_t activeCount();
    // Grows the record pool ahead of a known load.
    static void Reserve(std::size_t records);
};

}  // namespace engine
