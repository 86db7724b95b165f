/*
 * Forwards component calls to the owning object and hands routines and timed calls to the current
 * World, with the behaviour as their owner. Only enabling is decided here.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const detail::ComponentType& Component::Classify() const {
    // typeid sees the full class only once construction is over; asked from a base constructor, it
    // would cache the base type for good.
    type_ = &detail::TypeOf(typeid(*this));
    return *type_;
}
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the hooks run, and kept even when the object is inactive and no hook is due.
    enabled_ = value;
    GameObject& go = gameObject();
    if (!go.activeInHierarchy() || isPendingDestroy()) return;
    // live_ guards against running OnEnable or OnDisable twice in a row.
    if (value && !live_)
        GameObject::Enable(*this);
    else if (!value && live_)
        GameObject::Disable(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineHandle handle) { World::Get().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { World::Get().StopRoutines(*this); }

void Behaviour::Invoke(std::string name, std::function<void()> call, float delay) {
    // A rate of 0 marks a single call.
    World::Get().Schedule(*this, std::move(name), std::move(call), delay, 0);
}
void Behaviour::InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate) {
    World::Get().Schedule(*this, std::move(name), std::move(call), delay, rate);
}
// A null name cancels every call this behaviour scheduled.
void Behaviour::CancelInvoke() { World::Get().CancelScheduled(*this, nullptr); }
void Behaviour::CancelInvoke(std::string_view name) {
    std::string n(name);
    World::Get().CancelScheduled(*this, &n);
}
bool Behaviour::IsInvoking(std::string_view name) const { return World::Get().IsScheduled(*this, name); }

}  // namespace engine
