#pragma once
// The Box2D world behind the colliders of one engine World (private to engine/physics). Every
// collider has its own body: a trigger a dynamic one (Box2D only pairs bodies when one is
// dynamic), any other a kinematic one. The world is only ever stepped with no time, so nothing
// moves or pushes by itself: bodies follow their transforms and the step only finds overlaps.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/TriggerPairs.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;

class PhysicsWorld {
public:
    static constexpr World::Phase kPhase = World::Phase::Physics;
    static PhysicsWorld& Current();  // made for the current World if needed
    static PhysicsWorld* Find();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    // The frame's pass: sync, step, trigger hooks.
    void RunFrame();
    void SyncTransforms();
    // Colliders whose area contains the point, each once, unordered (valid until the next query).
    const std::vector<Collider2D*>& QueryPoint(Vec2 point);
    std::size_t colliderCount() const { return entries_.size(); }

private:
    struct Entry {
        Collider2D* collider;
        b2Body* body;
        BodyPose pose;
        ShapeKey key;
        Vec2 offset;
        bool trigger = false;
        bool built = false;
    };
    void Sync(Entry& e);
    void Rebuild(Entry& e, const BodyPose& pose);
    void FindOverlaps();

    std::unique_ptr<b2World> world_;
    std::vector<Entry> entries_;
    TriggerPairs pairs_;
    std::vector<Shape2D> shapes_;                                // scratch
    std::vector<std::pair<Collider2D*, Collider2D*>> touching_;  // scratch
    std::vector<Collider2D*> hits_;                              // scratch
};

}  // namespace engine
