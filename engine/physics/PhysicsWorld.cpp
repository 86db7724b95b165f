#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/WorldService.h"

namespace engine {
namespace {

// Box2D merges points closer than half its linear slop and asserts on what is left; pieces this
// thin or small cannot be touched or overlapped in any way that matters, so they are left out.
constexpr float kMinEdge = 2 * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Usable(const Shape2D& s) {
    if (s.isCircle()) return Finite(s.center) && std::isfinite(s.radius);
    std::size_t n = s.points.size();
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = s.points[i], q = s.points[(i + 1) % n];
        if (!Finite(p)) return false;
        for (std::size_t j = i + 1; j < n; ++j)
            if ((s.points[j] - p).Length() < kMinEdge) return false;
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2 > kMinArea;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetBody()->GetUserData().pointer);
}

b2BodyType TypeFor(bool trigger) {
    return trigger ? b2_dynamicBody : b2_kinematicBody;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
    return *WorldService<PhysicsWorld>::Get();
}
PhysicsWorld* PhysicsWorld::Find() {
    return WorldService<PhysicsWorld>::Find();
}

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetAllowSleeping(false);  // a sleeping pair would stop reporting overlaps
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider2D& c) {
    if (c.slot_ >= 0) return;
    BodyPose pose = PoseOf(c.transform());
    b2BodyDef def;
    def.type = TypeFor(c.isTrigger);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angleRadians;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.slot_ = static_cast<int>(entries_.size());
    entries_.push_back({&c, world_->CreateBody(&def), pose, {}, {}, c.isTrigger, false});
    Rebuild(entries_.back(), pose);
}

void PhysicsWorld::Remove(Collider2D& c) {
    auto slot = static_cast<std::size_t>(c.slot_);
    if (c.slot_ < 0 || slot >= entries_.size() || entries_[slot].collider != &c) return;
    world_->DestroyBody(entries_[slot].body);
    if (slot + 1 != entries_.size()) {
        entries_[slot] = entries_.back();
        entries_[slot].collider->slot_ = static_cast<int>(slot);
    }
    entries_.pop_back();
    c.slot_ = -1;
    pairs_.Drop(c);
}

void PhysicsWorld::RunFrame() {
    SyncTransforms();
    FindOverlaps();
}

void PhysicsWorld::SyncTransforms() {
    for (Entry& e : entries_) Sync(e);
}

void PhysicsWorld::Sync(Entry& e) {
    const Collider2D& c = *e.collider;
    BodyPose pose = PoseOf(c.transform());
    if (!e.built || !SameKey(e.key, c.shapeKey()) || !(e.pose.scale == pose.scale) ||
        !(e.offset == c.offset) || e.trigger != c.isTrigger)
        Rebuild(e, pose);
    if (!(pose.position == e.pose.position) || pose.angleRadians != e.pose.angleRadians) {
        e.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angleRadians);
        e.pose.position = pose.position;
        e.pose.angleRadians = pose.angleRadians;
    }
}

void PhysicsWorld::Rebuild(Entry& e, const BodyPose& pose) {
    const Collider2D& c = *e.collider;
    while (b2Fixture* f = e.body->GetFixtureList()) e.body->DestroyFixture(f);
    if (e.trigger != c.isTrigger || !e.built) e.body->SetType(TypeFor(c.isTrigger));
    e.trigger = c.isTrigger;
    e.key = c.shapeKey();
    e.offset = c.offset;
    e.pose.scale = pose.scale;
    e.built = true;

    shapes_.clear();
    c.Shapes(pose.scale, shapes_);
    b2FixtureDef def;
    // Solid pieces get quicker overlap tests than sensors; with no time stepped none is pushed.
    def.isSensor = false;
    def.density = 0;
    for (const Shape2D& s : shapes_) {
        if (!Usable(s)) continue;
        if (s.isCircle()) {
            b2CircleShape circle;
            circle.m_p.Set(s.center.x, s.center.y);
            circle.m_radius = s.radius;
            def.shape = &circle;
            e.body->CreateFixture(&def);
        } else {
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < s.points.size(); ++i)
                v[i].Set(s.points[i].x, s.points[i].y);
            b2PolygonShape polygon;
            polygon.Set(v, static_cast<int32>(s.points.size()));
            def.shape = &polygon;
            e.body->CreateFixture(&def);
        }
    }
}

void PhysicsWorld::FindOverlaps() {
    world_->Step(0, 1, 1);  // no time passes: contacts are found and tested, nothing moves
    touching_.clear();
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        Collider2D* a = ColliderOf(k->GetFixtureA());
        Collider2D* b = ColliderOf(k->GetFixtureB());
        if (&a->gameObject() == &b->gameObject()) continue;
        if (a->isTrigger || b->isTrigger) touching_.emplace_back(a, b);
    }
    pairs_.Update(touching_);
}

const std::vector<Collider2D*>& PhysicsWorld::QueryPoint(Vec2 point) {
    hits_.clear();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) {
                Collider2D* c = ColliderOf(f);
                if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            }
            return true;
        }
    } query;
    query.p.Set(point.x, point.y);
    query.out = &hits_;
    b2AABB box;
    box.lowerBound = query.p;
    box.upperBound = query.p;
    world_->QueryAABB(&query, box);
    return hits_;
}

}  // namespace engine
