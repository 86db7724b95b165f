#pragma once
// Box2D's broad-phase tree over the colliders' convex pieces (private to engine/physics), with
// the pairs whose fat boxes meet kept from frame to frame as Box2D's contact list keeps them:
// only a piece that left its fat box looks for new partners, and each kept pair is tested.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/TriggerPairs.h"

namespace engine {

class Collider2D;

// One convex piece of a collider, placed in the world. What the pair pass reads comes first.
struct ColliderPiece {
    Collider2D* collider = nullptr;
    ObjectId id;  // the collider's
    b2Transform xf;
    b2AABB box;  // tight, under xf (a polygon's includes Box2D's skin radius)
    int32 proxy = b2_nullNode;
    bool isCircle = false;
    bool trigger = false;  // the collider's flag when the piece was made
    b2PolygonShape polygon;
    b2CircleShape circle;

    const b2Shape& shape() const {
        return isCircle ? static_cast<const b2Shape&>(circle) : polygon;
    }
};

class OverlapTree {
public:
    OverlapTree() = default;
    OverlapTree(const OverlapTree&) = delete;  // the Box2D tree owns raw node storage
    OverlapTree& operator=(const OverlapTree&) = delete;

    // The tree holds the piece's address until Erase; box and xf must be set.
    void Insert(ColliderPiece& piece);
    // After the piece's box and xf changed by `displacement`.
    void Move(ColliderPiece& piece, b2Vec2 displacement);
    void Erase(ColliderPiece& piece);

    // The colliders of touching pieces on different objects, at least one a trigger, in id order
    // (repeats when colliders touch through several pieces).
    void FindTouching(TriggerPairs::Touching& out);
    void QueryPoint(b2Vec2 point, std::vector<Collider2D*>& out) const;

private:
    struct Candidate {
        std::uint64_t order;  // the colliders' object indices, lower one in the high half
        int32 a, b;           // proxies, a < b
        bool operator==(const Candidate&) const = default;
        bool operator<(const Candidate& o) const {
            return std::tie(order, a, b) < std::tie(o.order, o.a, o.b);
        }
    };
    const ColliderPiece& PieceOf(int32 proxy) const {
        return *static_cast<const ColliderPiece*>(tree_.GetUserData(proxy));
    }
    void AddNewCandidates();

    b2DynamicTree tree_;
    std::vector<Candidate> candidates_;      // sorted
    std::vector<int32> moved_;               // proxies to pair up at the next FindTouching
    std::vector<Candidate> fresh_, merged_;  // scratch
};

}  // namespace engine
