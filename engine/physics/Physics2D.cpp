/*
 * Answers point queries for the current World and passes sync and simulation on to its
 * PhysicsWorld. Hits arrive unordered and are ranked here by NearerThan. With no physics world,
 * queries find nothing and the passes do nothing.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Scene rank, then sibling indices from the root down.
std::vector<int> HierarchyKey(const GameObject& go) {
    // The second child of the first root in the first scene gets {0, 0, 1}. Its parent's {0, 0} is
    // a prefix and so compares smaller.
    std::vector<int> key;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        key.push_back(t->GetSiblingIndex());
    auto scenes = SceneManager::Get().loadedScenes();
    // A scene missing from the list gets scenes.size(), which ranks it after the loaded ones.
    key.push_back(
        static_cast<int>(std::find(scenes.begin(), scenes.end(), go.scene()) - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

bool NearerThan(const Collider2D& a, const Collider2D& b) {
    float za = a.transform().position().z, zb = b.transform().position().z;
    if (za != zb) return za < zb;
    if (&a.gameObject() == &b.gameObject()) return false;
    // The arguments are swapped because the later key is the nearer one. Keys are built only on
    // equal z, as each needs a walk to the root.
    return HierarchyKey(b.gameObject()) < HierarchyKey(a.gameObject());
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return nullptr;
    Collider2D* best = nullptr;
    for (Collider2D* c : world->QueryPoint(point))
        if (!best || NearerThan(*c, *best)) best = c;
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> hits;
    if (PhysicsWorld* world = PhysicsWorld::Find()) hits = world->QueryPoint(point);
    std::stable_sort(hits.begin(), hits.end(),
                     [](Collider2D* a, Collider2D* b) { return NearerThan(*a, *b); });
    return hits;
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

void Physics2D::Simulate() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RunFrame();
}

std::size_t Physics2D::colliderCount() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->colliderCount() : 0;
}

}  // namespace engine
