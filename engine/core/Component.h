#pragma once
// Components live on scene objects. Contract, per component (base runs before derived when a
// derived hook calls up):
//   Awake      once, when created on an object active in the hierarchy, else when first activated
//   OnEnable   each time it becomes active and enabled (after Awake)
//   Start      once, at the start of the first Update phase after it became active and enabled
//   Update / LateUpdate  every frame while active and enabled and started
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, at the end of the frame it was destroyed in, if it was ever awoken
// Pointer hooks arrive on the object whose collider was pressed; trigger hooks when colliders
// overlap; application hooks on every active behaviour.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

struct PointerEventData {
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // since the previous pointer event
    Vec2 pressPosition;  // where the press began
    int pointerId = 0;
};

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    // This component as a T (a class or an interface), or null: a table lookup after the first ask.
    template <class T>
    T* As() const;
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }
    // Exactly a T, not a subclass.
    template <class T>
    bool IsExactly() const {
        return typeRecord().id == detail::TypeIdFor<T>();
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    bool isPendingDestroy() const { return pendingDestroy_; }
    // True for Behaviour and its subclasses; avoids a dynamic_cast in hot loops.
    virtual bool isBehaviour() const { return false; }

private:
    friend class GameObject;
    friend class World;
    friend void Destroy(Component*);
    const detail::ComponentType& typeRecord() const { return type_ ? *type_ : Classify(); }
    const detail::ComponentType& Classify() const;

    GameObject* gameObject_ = nullptr;
    mutable const detail::ComponentType* type_ = nullptr;
    bool awoken_ = false;
    bool pendingDestroy_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }
    bool isBehaviour() const final { return true; }

    // Runs the routine's first step now; later steps are resumed by the frame loop. Routines
    // stop when the object is deactivated or the behaviour destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls on game time, cancelled when the behaviour is destroyed.
    void Invoke(std::string name, std::function<void()> call, float delay);
    void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool inStartList_ = false;
    int listIndex_ = -1;  // position in the World's update list
};

template <class T>
T* Component::As() const {
    auto* self = const_cast<Component*>(this);
    if constexpr (std::is_base_of_v<T, Component>) {
        return self;
    } else {
        const std::uint32_t base = detail::TypeIdFor<T>();
        const detail::ComponentType& own = typeRecord();
        std::int32_t offset = base < own.derives.size() ? own.derives[base] : detail::kNotLearned;
        if (offset == detail::kNotLearned) [[unlikely]]
            offset = detail::Learn(own, base, self, dynamic_cast<T*>(self));
        if (offset == detail::kUnrelated) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(self);
        else
            return reinterpret_cast<T*>(reinterpret_cast<char*>(self) + offset);
    }
}

}  // namespace engine

#include "engine/core/GameObject.h"
