/*
 * Finds touching collider pieces in two stages. Insert and Move queue the pieces whose fat box is
 * new or changed, and FindTouching first pairs these with their neighbours, then tests the kept
 * candidates exactly. candidates_ must stay sorted and unique, because new pairs are merged in by
 * set_union and the results come out in its order. Pieces are reached through the addresses stored
 * in the tree, so each must stay in place until Erase.
 */
#include "engine/physics/OverlapTree.h"

#include <box2d/b2_collision.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

// Only these pairs can send hooks.
bool MayReport(const ColliderPiece& a, const ColliderPiece& b) {
    return (a.trigger || b.trigger) && &a.collider->gameObject() != &b.collider->gameObject();
}

// Box2D's own contact test: a manifold with points (polygons count their skin radius).
bool Touch(const ColliderPiece& a, const ColliderPiece& b) {
    // Box2D's mixed test takes the polygon first, so the arguments are swapped when a is the
    // circle. Swapping is harmless, as only the point count is used.
    b2Manifold m;
    if (a.isCircle && b.isCircle)
        b2CollideCircles(&m, &a.circle, a.xf, &b.circle, b.xf);
    else if (a.isCircle)
        b2CollidePolygonAndCircle(&m, &b.polygon, b.xf, &a.circle, a.xf);
    else if (b.isCircle)
        b2CollidePolygonAndCircle(&m, &a.polygon, a.xf, &b.circle, b.xf);
    else
        b2CollidePolygons(&m, &a.polygon, a.xf, &b.polygon, b.xf);
    return m.pointCount > 0;
}

}  // namespace

void OverlapTree::Insert(ColliderPiece& piece) {
    piece.proxy = tree_.CreateProxy(piece.box, &piece);
    moved_.push_back(piece.proxy);
}

void OverlapTree::Move(ColliderPiece& piece, b2Vec2 displacement) {
    // MoveProxy returns false while the tight box still fits the fat one; the existing candidates
    // then remain enough.
    if (tree_.MoveProxy(piece.proxy, piece.box, displacement)) moved_.push_back(piece.proxy);
}

void OverlapTree::Erase(ColliderPiece& piece) {
    int32 id = piece.proxy;
    tree_.DestroyProxy(id);
    piece.proxy = b2_nullNode;
    // The id may be handed out again at once, so nothing may keep it.
    std::erase(moved_, id);
    std::erase_if(candidates_, [id](const Candidate& c) { return c.a == id || c.b == id; });
}

void OverlapTree::AddNewCandidates() {
    struct Query {
        const OverlapTree* tree;
        int32 proxy;
        std::vector<Candidate>* out;
        bool QueryCallback(int32 other) {
            const ColliderPiece& a = tree->PieceOf(proxy);
            const ColliderPiece& b = tree->PieceOf(other);
            if (other == proxy || !MayReport(a, b)) return true;
            // Lower index first, so both directions give the same entry: indices 7 and 3 become 3
            // << 32 | 7.
            std::uint32_t i = a.id.index, j = b.id.index;
            out->push_back({std::uint64_t(std::min(i, j)) << 32 | std::max(i, j),
                            std::min(proxy, other), std::max(proxy, other)});
            return true;
        }
    } query{this, b2_nullNode, &fresh_};
    fresh_.clear();
    for (int32 id : moved_) {
        query.proxy = id;
        tree_.Query(&query, tree_.GetFatAABB(id));
    }
    moved_.clear();
    if (fresh_.empty()) return;
    // Two moved pieces find each other, so a pair can appear twice. Sorting also meets the
    // precondition of set_union, which drops pairs that are already candidates.
    std::sort(fresh_.begin(), fresh_.end());
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end()), fresh_.end());
    merged_.clear();
    std::set_union(candidates_.begin(), candidates_.end(), fresh_.begin(), fresh_.end(),
                   std::back_inserter(merged_));
    candidates_.swap(merged_);
}

void OverlapTree::FindTouching(TriggerPairs::Touching& out) {
    AddNewCandidates();
    // Pairs whose fat boxes parted are dropped, as Box2D drops their contacts.
    std::size_t kept = 0;
    // Compacts in place: kept never passes the read position, so survivors keep their order and no
    // unread candidate is overwritten.
    for (Candidate c : candidates_) {
        if (!b2TestOverlap(tree_.GetFatAABB(c.a), tree_.GetFatAABB(c.b))) continue;
        candidates_[kept++] = c;
        const ColliderPiece& a = PieceOf(c.a);
        const ColliderPiece& b = PieceOf(c.b);
        // The tight boxes are a cheap filter before the manifold is computed.
        if (b2TestOverlap(a.box, b.box) && Touch(a, b)) out.emplace_back(a.id, b.id);
    }
    candidates_.resize(kept);
}

void OverlapTree::QueryPoint(b2Vec2 point, std::vector<Collider2D*>& out) const {
    struct Query {
        const OverlapTree* self;
        b2Vec2 p;
        std::vector<Collider2D*>* out;
        bool QueryCallback(int32 proxy) {
            const ColliderPiece& piece = self->PieceOf(proxy);
            Collider2D* c = piece.collider;
            // The tree only matches fat boxes, so the shape itself decides. A collider with
            // several pieces under the point is listed once.
            if (piece.shape().TestPoint(piece.xf, p) &&
                std::find(out->begin(), out->end(), c) == out->end())
                out->push_back(c);
            return true;
        }
    } query{this, point, &out};
    tree_.Query(&query, b2AABB{point, point});
}

}  // namespace engine
