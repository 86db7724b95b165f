/*
 * Owns the root objects and drives their activation and teardown. Both walk a list separate from
 * roots_, which can therefore change meanwhile, and activation or destruction of the scene also
 * bumps the shared hierarchy version.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    ++detail::HierarchyVersion();
}

Scene::~Scene() {
    DestroyAll();
    ++detail::HierarchyVersion();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::Activate() {
    activated_ = true;
    ++detail::HierarchyVersion();
    for (GameObject* root : GetRootGameObjects()) root->RefreshActivation();
}

void Scene::DestroyAll() {
    // OnDestroy may create objects (in this scene, too): repeat until nothing is left.
    while (!roots_.empty()) {
        auto roots = std::move(roots_);
        roots_.clear();
        // Every root is torn down before any is freed, so teardown code can still reach its
        // sibling roots.
        for (auto& r : roots) r->Teardown();
        roots.clear();
    }
    activated_ = false;
}

}  // namespace engine
