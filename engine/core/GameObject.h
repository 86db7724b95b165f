#pragma once
// A scene object: name, tag, active flag, a Transform and components. Created active unless
// asked otherwise; destruction is deferred to the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
// Moves on whenever objects are created, re-parented, re-ordered or removed, or scenes change.
std::uint64_t& HierarchyVersion();
}  // namespace detail

class GameObject final : public Object {
public:
    // A new object under `parent`, or a root of `scene` (the active scene when null).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr,
                              Scene* scene = nullptr, bool active = true);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool isPendingDestroy() const { return pendingDestroy_; }
    // "Root/Child/Leaf" from the scene root.
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* t = c->As<T>(); t && !c->isPendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Appends to `out` (a list kept between calls allocates nothing).
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (T* t = c->As<T>()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (GameObject* o : SelfAndAncestors())
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    std::vector<GameObject*> SelfAndAncestors() const;
    // Pre-order position over the loaded scenes, as of the last RankHierarchy().
    std::uint32_t hierarchyRank() const { return rank_; }
    // Renumbers every loaded object if the hierarchy changed since the last call.
    static void RankHierarchy();
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Pre-order walk of this object and its descendants; inactive subtrees are skipped unless
    // includeInactive. The visitor returns false to stop.
    void VisitSubtree(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    // An active object in a loaded scene by name, or by path "A/B/C" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Behaviour;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject&);
    GameObject(std::string name, Scene* scene, bool active);
    bool VisitImpl(bool includeInactive, const std::function<bool(GameObject&)>& visit);
    void SetSceneRecursive(Scene* scene);
    void Rank(std::uint32_t& next);
    bool ShouldBeActive() const;
    void RefreshActivation();
    // Runs OnDisable and OnDestroy over the subtree before it is freed.
    void Teardown();
    std::unique_ptr<GameObject> Detach();
    static void Enable(Behaviour& b);
    static void Disable(Behaviour& b);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool pendingTeardown_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t rank_ = 0;
};

// Deferred to the end of the frame; destroying an object takes its children and components.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object (and its children) into the scene that survives every scene load.
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return gameObject_->TryGetComponent(out);
}

}  // namespace engine

#include "engine/core/Transform.h"
