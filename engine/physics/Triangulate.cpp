/*
 * Cuts an outline into triangles by removing one corner at a time from a ring of indices.
 * Triangulate first drops repeated points and makes the order counter-clockwise, because the ear
 * tests read a positive Cross as a convex corner. The crossing test runs beforehand and decides
 * the result only if the cutting reaches the end.
 */
#include "engine/physics/Triangulate.h"

#include <algorithm>

namespace engine {
namespace {

// Twice the signed area of o, a, b: positive for a left turn, zero when the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Proper crossings only: edges that merely touch at a point do not count.
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Compares each pair of edges once, leaving out neighbours, which share a corner; the modulo test
// excludes the last edge against the first.
bool Simple(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if ((j + 1) % n != i && Crosses(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return false;
    return true;
}

}  // namespace

bool Triangulate(const std::vector<Vec2>& outline, std::vector<Triangle>& out) {
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || !(p.back() == v)) p.push_back(v);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    if (p.size() < 3) return true;
    bool simple = Simple(p);
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    std::size_t misses = 0, i = 0;
    while (ring.size() > 3) {
        std::size_t n = ring.size();
        Vec2 a = p[ring[(i + n - 1) % n]], b = p[ring[i % n]], c = p[ring[(i + 1) % n]];
        float turn = Cross(a, b, c);
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            Vec2 q = p[ring[k]];
            // Compared by value, not index, so another vertex lying exactly on a corner does not
            // block the ear.
            if (q == a || q == b || q == c) continue;
            ear = !InTriangle(q, a, b, c);
        }
        if (ear || turn == 0) {
            if (ear) out.push_back({a, b, c});  // a straight vertex is dropped without a piece
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
            misses = 0;
            // Removing the last entry leaves i one past the end, so it wraps to 0.
            i %= ring.size();
            continue;
        }
        // More than a full lap without a removal means no ear is left; without this the loop would
        // never end.
        if (++misses > n) return false;
        i = (i + 1) % n;
    }
    if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0)
        out.push_back({p[ring[0]], p[ring[1]], p[ring[2]]});
    return simple;
}

}  // namespace engine
