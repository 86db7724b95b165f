/*
 * Derives world placement from local values by walking up the parents on each call; nothing is
 * cached, so a change to a parent shows at once in its children. Points go through a 2D affine
 * matrix with a separate z scale and offset, while world angle and scale are a plain sum and
 * product along the chain. Hierarchy edits move the owning pointer between a parent's children_
 * and the scene's roots_.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

// The right operand applies first, so parent * local maps child space to the parent's space. With
// a parent at x = 10 scaled by 2, a child at x = 3 lands at 2 * 3 + 10 = 16.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = sz * o.tz + tz;
    r.sz = sz * o.sz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    // A zero x or y scale has no inverse; the tiny determinant only avoids dividing by zero. A
    // zero z scale maps every z to 0.
    if (det == 0) det = 1e-12f;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset is undone after the inverted rotation and scale, so it has to pass through them
    // too.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz == 0 ? 0 : 1 / sz;
    r.tz = -tz * r.sz;
    return r;
}

// Scale applies before rotation; (a, b) is the image of the x axis and (c, d) that of the y axis.
// At 90 degrees with x scale 2, (a, b) is about (0, 2). Only the z angle takes part.
Transform::Affine Transform::Local() const {
    float rad = localEuler_.z * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    m.sz = localScale_.z;
    return m;
}

Transform::Affine Transform::World() const { return parent_ ? parent_->World() * Local() : Local(); }

Vec3 Transform::position() const { return parent_ ? parent_->World().Apply(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    // Uses the parent's inverse, not this transform's own, since localPosition_ is expressed in
    // parent space.
    localPosition_ = parent_ ? parent_->World().Inverse().Apply(world) : world;
}

// The sum isn't wrapped: 200 under a parent at 200 gives 400 degrees.
float Transform::rotationZ() const { return localEuler_.z + (parent_ ? parent_->rotationZ() : 0.f); }

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    e.z = rotationZ();
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    localEuler_ = world;
    if (parent_) localEuler_.z -= parent_->rotationZ();
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return World().Apply(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return World().Inverse().Apply(world); }

Transform& Transform::GetChild(std::size_t index) const { return children_.at(index)->transform(); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Consumes one name per pass: "a/b" looks for child a, then for b below it. The first sibling with
// a matching name wins, without backtracking. A missing name returns null, and an empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : t->children_)
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

namespace {
template <class List>
int IndexIn(const List& list, const GameObject* go) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    GameObject* go = &gameObject();
    return parent_ ? IndexIn(parent_->children_, go) : IndexIn(go->scene()->roots_, go);
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = &gameObject();
    auto& list = parent_ ? parent_->children_ : go->scene()->roots_;
    int from = IndexIn(list, go);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. A
    // negative or too large index means the end.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(owned));
    ++detail::HierarchyVersion();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& go = gameObject();
    // World values must be read before parent_ changes, as they depend on the old chain.
    Vec3 pos = position(), scale = lossyScale();
    float rot = rotationZ();
    // Detach hands over ownership; the object lives in this local until it is pushed into its new
    // list.
    auto owned = go.Detach();
    parent_ = parent;
    Scene* scene = parent ? parent->gameObject().scene() : go.scene();
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        scene->roots_.push_back(std::move(owned));
    if (scene != go.scene()) go.SetSceneRecursive(scene);
    if (worldPositionStays) {
        SetPosition(pos);
        localEuler_.z = rot - (parent_ ? parent_->rotationZ() : 0.f);
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
        // 3 locally. A zero parent axis can't be divided out, so the world value is stored as it
        // is.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        localScale_ = {ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y,
                       ps.z ? scale.z / ps.z : scale.z};
    }
    // The new ancestors or scene may differ in active state from the old ones.
    go.RefreshActivation();
}

}  // namespace engine
