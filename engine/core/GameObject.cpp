/*
 * Builds scene objects and takes them through activation, teardown and lookup. An object counts as
 * active only if its own flag is set, its teardown has not begun and its parent, or for a root its
 * scene, is active; RefreshActivation applies that from the top down and runs the hooks. Parents
 * own children through their transforms and scenes own roots, so moving an object means moving its
 * unique_ptr. Changes to the tree raise a version that tells RankHierarchy when to renumber.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The flag is set before the call, so a hook that leads back here cannot run Awake a second time.
void Awaken(Component& c, bool& awoken) {
    if (awoken) return;
    awoken = true;
    c.Awake();
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene, bool active)
    : name_(std::move(name)), activeSelf_(active), scene_(scene) {}

// Create adds the transform first, so popping from the back frees it last, and the children it
// owns go with it.
GameObject::~GameObject() {
    // Children first (they live in the transform), then the other components in reverse.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent, Scene* scene, bool active) {
    if (!scene) scene = parent ? parent->gameObject().scene() : &SceneManager::Get().GetActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene, active));
    GameObject& obj = *owned;
    obj.components_.reserve(4);  // a transform and a few more: one allocation, not three
    // The object is still inactive here, so this only stores the transform; its Awake waits for
    // RefreshActivation below.
    obj.transform_ = &static_cast<Transform&>(obj.AddComponent(std::make_unique<Transform>()));
    if (parent) {
        obj.transform_->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    ++detail::HierarchyVersion();
    // Comes after linking, because ShouldBeActive reads the parent, and hooks then find the object
    // already in the tree.
    obj.RefreshActivation();
    return obj;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.typeRecord();  // classified once, when added
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        Awaken(c, c.awoken_);
        if (c.isBehaviour()) {
            auto& b = static_cast<Behaviour&>(c);
            // Tested after Awake, which may have disabled the behaviour, switched the object off,
            // queued a destroy or already brought the behaviour live.
            if (b.enabled_ && !b.live_ && activeInHierarchy_ && !c.pendingDestroy_) Enable(b);
        }
    }
    return c;
}

void GameObject::Enable(Behaviour& b) {
    // Set before OnEnable, so a nested refresh from that hook does not enable the behaviour twice.
    b.live_ = true;
    World& world = World::Get();
    world.Enlist(b);
    world.NoteLive(b, true);
    b.OnEnable();
}

void GameObject::Disable(Behaviour& b) {
    b.live_ = false;
    World& world = World::Get();
    world.Delist(b);
    world.NoteLive(b, false);
    b.OnDisable();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

bool GameObject::ShouldBeActive() const {
    if (!activeSelf_ || pendingTeardown_) return false;
    // Uses the parent's stored result, not its flag, so a parent has to be refreshed before its
    // children.
    if (Transform* p = transform_->parent()) return p->gameObject().activeInHierarchy_;
    return scene_ && scene_->isActivated();
}

void GameObject::RefreshActivation() {
    bool should = ShouldBeActive();
    // Ends the recursion too: below a child whose own flag is off, nothing changes when the parent
    // is switched on.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // Hooks may add components or children: walk by index over what exists now.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == should; ++i) {
        // Refers to the component itself, not to its vector entry, so it stays valid if a hook
        // adds components and the vector reallocates.
        Component& c = *components_[i];
        if (c.pendingDestroy_ && should) continue;
        if (should) {
            Awaken(c, c.awoken_);
            if (c.isBehaviour() && activeInHierarchy_) {
                auto& b = static_cast<Behaviour&>(c);
                if (b.enabled_ && !b.live_) Enable(b);
            }
        } else if (c.isBehaviour()) {
            auto& b = static_cast<Behaviour&>(c);
            World::Get().StopRoutines(b);
            if (b.live_) Disable(b);
        }
    }
    // Hooks may change children_ during the recursion, so it walks a copy; each child works out
    // its state from the parent's current one.
    std::vector<GameObject*> kids;
    for (auto& child : transform_->children_) kids.push_back(child.get());
    for (GameObject* k : kids) k->RefreshActivation();
}

void GameObject::Teardown() {
    // Switch the subtree off (OnDisable), then OnDestroy everything that was ever awoken.
    pendingTeardown_ = true;
    RefreshActivation();
    for (auto& child : transform_->children_) child->Teardown();
    World& world = World::Get();
    for (auto& c : components_) {
        world.StopRoutines(*c);
        world.CancelScheduled(*c, nullptr);
        if (c->awoken_) {
            // Cleared first, so a second Teardown does not repeat OnDestroy.
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : transform_->children_) child->SetSceneRecursive(scene);
}

std::vector<GameObject*> GameObject::SelfAndAncestors() const {
    std::vector<GameObject*> out{const_cast<GameObject*>(this)};
    for (Transform* p = transform_->parent(); p; p = p->parent()) out.push_back(&p->gameObject());
    return out;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    const_cast<GameObject*>(this)->VisitImpl(includeInactive, visit);
}

bool GameObject::VisitImpl(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // Skipping returns true, as false means the visitor stopped and would end the whole walk,
    // siblings included.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < transform_->children_.size(); ++i)
        if (!transform_->children_[i]->VisitImpl(includeInactive, visit)) return false;
    return true;
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were. The object must be in
// the list those lead to, since the search result is used untested.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = transform_->parent_ ? transform_->parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    ++detail::HierarchyVersion();
    return owned;
}

namespace detail {
std::uint64_t& HierarchyVersion() {
    // Starts above RankHierarchy's initial 0, so the first call with a World numbers everything.
    static std::uint64_t version = 1;
    return version;
}
}  // namespace detail

// The counter is shared by reference: a root with children A and B, where A has child A1, gives
// root 0, A 1, A1 2 and B 3, and the next root gets 4.
void GameObject::Rank(std::uint32_t& next) {
    rank_ = next++;
    for (auto& child : transform_->children_) child->Rank(next);
}

void GameObject::RankHierarchy() {
    static std::uint64_t ranked = 0;
    World* world = World::TryGet();
    if (!world || ranked == detail::HierarchyVersion()) return;
    ranked = detail::HierarchyVersion();
    std::uint32_t next = 0;
    for (Scene* s : world->scenes().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) root->Rank(next);
}

namespace {
GameObject* FindIn(const std::vector<Scene*>& scenes, std::string_view nameOrPath) {
    auto slash = nameOrPath.find('/');
    for (Scene* s : scenes) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (slash != std::string_view::npos) {
                // For A/B/C the root must be named A, and its transform is asked for B/C.
                if (root->name() != nameOrPath.substr(0, slash)) continue;
                Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
                // An inactive match does not end the search; a later root with the same name is
                // still tried.
                if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
                continue;
            }
            GameObject* found = nullptr;
            root->VisitSubtree(false, [&](GameObject& o) {
                if (o.name() == nameOrPath) found = &o;
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return FindIn(SceneManager::Get().loadedScenes(), nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::Get().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            GameObject* found = nullptr;
            root->VisitSubtree(false, [&](GameObject& o) {
                if (o.CompareTag(tag)) found = &o;
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    World::Get().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    // Methods here dereference transform_ without a null test, so an object has to keep its
    // transform for life.
    if (component->Is<Transform>()) {
        log::Error("Destroy: a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    component->pendingDestroy_ = true;
    World::Get().QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        log::Warning("DontDestroyOnLoad only works for root objects: '" + object.name() + "'");
        return;
    }
    Scene& persistent = SceneManager::Get().persistentScene();
    if (object.scene() == &persistent) return;
    // Detach finds the owning root list through scene_, so it must run before the scene is
    // changed.
    auto owned = object.Detach();
    object.SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(owned));
}

}  // namespace engine
