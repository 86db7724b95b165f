#pragma once
// The colliders of one engine World on Box2D's collision layer (private to engine/physics).
// Nothing is simulated: each collider's convex pieces follow its transform, and the frame only
// looks for overlaps (OverlapTree) and turns them into trigger hooks (TriggerPairs).
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/TriggerPairs.h"

namespace engine {

class Collider2D;
class OverlapTree;
struct ColliderPiece;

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

    // The frame's pass: sync, find overlaps, trigger hooks.
    void RunFrame();
    void SyncTransforms();
    // Colliders whose area contains the point, each once, unordered (valid until the next query).
    const std::vector<Collider2D*>& QueryPoint(Vec2 point);
    std::size_t colliderCount() const { return entries_.size(); }

private:
    struct Entry {
        Collider2D* collider;
        BodyPose pose;
        ShapeKey key;
        Vec2 offset;
        bool trigger = false;
        // The tree refers to pieces by address: this vector is only moved, never copied.
        std::vector<ColliderPiece> pieces;
    };
    void Sync(Entry& e);
    void Rebuild(Entry& e, const BodyPose& pose);

    std::unique_ptr<OverlapTree> tree_;
    std::vector<Entry> entries_;
    TriggerPairs pairs_;
    std::vector<Shape2D> shapes_;      // scratch
    TriggerPairs::Touching touching_;  // scratch
    std::vector<Collider2D*> hits_;    // scratch
};

}  // namespace engine
