/*
 * Mirrors each enabled collider as an entry of placed Box2D pieces and runs the overlap pass on
 * them. A frame syncs entries with their transforms, collects touching pairs from the tree and
 * passes them to pairs_, in that order, so hooks reflect current positions. Each collider's slot_
 * is its index in entries_, and both must change together. The tree holds addresses of pieces, so
 * an entry's vector may be moved whole but must not grow while its pieces are in the tree.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <type_traits>

#include "engine/core/WorldService.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OverlapTree.h"

namespace engine {
namespace {

// Box2D merges points closer than half its linear slop and asserts on what is left; pieces this
// thin or small cannot be touched or overlapped in any way that matters, so they are left out.
constexpr float kMinEdge = 2 * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Accepts only finite shapes that Box2D can take. The area sum is signed, so corners must run
// counter-clockwise: a unit square sums to 2 and has area 1, while the reverse order gives -1 and
// is refused.
bool Usable(const Shape2D& s) {
    if (s.isCircle()) return Finite(s.center) && std::isfinite(s.radius);
    std::size_t n = s.points.size();
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = s.points[i], q = s.points[(i + 1) % n];
        if (!Finite(p)) return false;
        // Compares all pairs, not just neighbours, because Box2D merges close points wherever they
        // stand in the outline.
        for (std::size_t j = i + 1; j < n; ++j)
            if ((s.points[j] - p).Length() < kMinEdge) return false;
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2 > kMinArea;
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}

b2Transform TransformOf(const BodyPose& pose) {
    return {B2(pose.position), b2Rot(pose.angleRadians)};
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
    return *WorldService<PhysicsWorld>::Get();
}
PhysicsWorld* PhysicsWorld::Find() {
    return WorldService<PhysicsWorld>::Find();
}

PhysicsWorld::PhysicsWorld() : tree_(std::make_unique<OverlapTree>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider2D& c) {
    // Growing entries_ must move entries (keeping their pieces where the tree knows them).
    static_assert(std::is_nothrow_move_constructible_v<Entry>);
    // A collider that already has a slot is left alone, so a repeated Add makes no second entry.
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(entries_.size());
    entries_.push_back({&c, {}, {}, {}, c.isTrigger, {}});
    Rebuild(entries_.back(), PoseOf(c.transform()));
}

void PhysicsWorld::Remove(Collider2D& c) {
    auto slot = static_cast<std::size_t>(c.slot_);
    // Ignores a collider that is not in this world, including one whose slot points at another
    // collider's entry.
    if (c.slot_ < 0 || slot >= entries_.size() || entries_[slot].collider != &c) return;
    for (ColliderPiece& p : entries_[slot].pieces) tree_->Erase(p);
    // Fills the gap with the last entry: removing slot 1 of 4 moves slot 3 there and updates its
    // collider. Moving the vector keeps its buffer, so the tree's addresses stay valid.
    if (slot + 1 != entries_.size()) {
        entries_[slot] = std::move(entries_.back());
        entries_[slot].collider->slot_ = static_cast<int>(slot);
    }
    entries_.pop_back();
    c.slot_ = -1;
    // Comes last, so that pairs_ is told only when entries_ and the slots agree again.
    pairs_.Drop(c);
}

void PhysicsWorld::RunFrame() {
    SyncTransforms();
    // FindTouching appends, so last frame's pairs must go first.
    touching_.clear();
    tree_->FindTouching(touching_);
    pairs_.Update(touching_);
}

void PhysicsWorld::SyncTransforms() {
    for (Entry& e : entries_) Sync(e);
}

void PhysicsWorld::Sync(Entry& e) {
    const Collider2D& c = *e.collider;
    BodyPose pose = PoseOf(c.transform());
    // Scale and offset are baked into the pieces, and the trigger flag is copied into them, so a
    // change to these or to the shape needs new pieces. Position and rotation need only a new
    // transform.
    if (!SameKey(e.key, c.shapeKey()) || !(e.pose.scale == pose.scale) ||
        !(e.offset == c.offset) || e.trigger != c.isTrigger) {
        Rebuild(e, pose);
        return;
    }
    if (pose.position == e.pose.position && pose.angleRadians == e.pose.angleRadians) return;
    // The tree stretches the fat box along this displacement, so steady motion leaves it less
    // often.
    b2Vec2 moved = B2(pose.position - e.pose.position);
    e.pose = pose;
    b2Transform xf = TransformOf(pose);
    for (ColliderPiece& p : e.pieces) {
        p.xf = xf;
        p.shape().ComputeAABB(&p.box, xf, 0);
        tree_->Move(p, moved);
    }
}

void PhysicsWorld::Rebuild(Entry& e, const BodyPose& pose) {
    const Collider2D& c = *e.collider;
    // The old pieces must leave the tree before clear() destroys them, or it would keep dangling
    // addresses.
    for (ColliderPiece& p : e.pieces) tree_->Erase(p);
    e.pieces.clear();
    e.trigger = c.isTrigger;
    e.key = c.shapeKey();
    e.offset = c.offset;
    e.pose = pose;

    shapes_.clear();
    c.Shapes(pose.scale, shapes_);
    b2Transform xf = TransformOf(pose);
    for (const Shape2D& s : shapes_) {
        // A collider whose shapes are all refused keeps an entry without pieces: it is counted but
        // touches nothing.
        if (!Usable(s)) continue;
        ColliderPiece& p = e.pieces.emplace_back();
        p.collider = e.collider;
        p.id = c.id();
        p.trigger = e.trigger;
        p.isCircle = s.isCircle();
        if (p.isCircle) {
            p.circle.m_p = B2(s.center);
            p.circle.m_radius = s.radius;
        } else {
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < s.points.size(); ++i) v[i] = B2(s.points[i]);
            p.polygon.Set(v, static_cast<int32>(s.points.size()));
        }
        p.xf = xf;
        p.shape().ComputeAABB(&p.box, xf, 0);
    }
    // Only once the vector is complete: the tree keeps the pieces' addresses.
    for (ColliderPiece& p : e.pieces) tree_->Insert(p);
}

// Returns the shared scratch list, so a caller that needs the hits beyond the next query must copy
// them.
const std::vector<Collider2D*>& PhysicsWorld::QueryPoint(Vec2 point) {
    hits_.clear();
    tree_->QueryPoint(B2(point), hits_);
    return hits_;
}

}  // namespace engine
