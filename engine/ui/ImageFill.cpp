/*
 * Cuts the unit square into the rectangles that show a fill amount. Straight fills need one
 * rectangle; radial fills are described as one, two or four quarter turns in sweep order, which
 * AddTurns fills one after another and AddWedge turns into rectangles. The caller's list is
 * replaced rather than extended, and stays empty at amount 0.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine::ui {
namespace {

// More strips follow the slanted edge more closely, but each partly filled quarter then costs more
// rectangles.
constexpr int kStrips = 6;

struct Dir {
    int x, y;
};
// With y pointing up, up (0, 1) turns clockwise to right (1, 0).
Dir Clockwise(Dir d) { return {d.y, -d.x}; }
Dir CounterClockwise(Dir d) { return {-d.y, d.x}; }
Dir Turn(Dir d, bool clockwise) { return clockwise ? Clockwise(d) : CounterClockwise(d); }

// A quarter turn about `centre`, from ray `s` toward ray `w`; ls, lw: their lengths.
struct Quarter {
    Vec2 centre;
    Dir s, w;
    float ls, lw;

    // p and q are fractions of ls and lw, so 1 reaches the end of a ray whatever its length.
    Vec2 At(float p, float q) const {
        return {centre.x + static_cast<float>(s.x) * ls * p + static_cast<float>(w.x) * lw * q,
                centre.y + static_cast<float>(s.y) * ls * p + static_cast<float>(w.y) * lw * q};
    }
    Rect Box(float p0, float p1, float q1) const {
        // The rays may point left or down, so the corners are sorted to keep width and height from
        // going negative.
        Vec2 a = At(p0, 0), b = At(p1, q1);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
    }
};

// The part of the quarter within `fraction` of its turn: whole, or strips along s whose height
// follows the wedge's edge at each strip's middle.
void AddWedge(const Quarter& q, float fraction, std::vector<Rect>& out) {
    if (fraction <= 0) return;
    if (fraction >= 1) {
        out.push_back(q.Box(0, 1, 1));
        return;
    }
    // Half a turn gives slope 1 and strip heights from 1/12 to 11/12. Past 45 degrees the slope
    // exceeds 1, so heights are capped to stay inside the quarter.
    float slope = std::tan(fraction * 90.f * kDeg2Rad);
    for (int i = 0; i < kStrips; ++i) {
        float p0 = static_cast<float>(i) / kStrips, p1 = static_cast<float>(i + 1) / kStrips;
        float height = std::min(1.f, (p0 + p1) / 2 * slope);
        if (height > 0) out.push_back(q.Box(p0, p1, height));
    }
}

void AddTurns(std::span<const Quarter> quarters, float amount, std::vector<Rect>& out) {
    // Amount 0.6 over four quarters is 2.4 turns: two whole quarters, 0.4 of the third and nothing
    // of the last.
    float turns = amount * static_cast<float>(quarters.size());
    for (std::size_t k = 0; k < quarters.size(); ++k)
        AddWedge(quarters[k], std::clamp(turns - static_cast<float>(k), 0.f, 1.f), out);
}

}  // namespace

void FillPieces(FillMethod method, int origin, bool clockwise, float amount, std::vector<Rect>& out) {
    out.clear();
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    // The remainder of a negative number can be negative, so adding 4 wraps -1 to 3 and keeps the
    // table lookups in range.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Horizontal:
            out.push_back(origin % 2 == 0 ? Rect{0, 0, amount, 1} : Rect{1 - amount, 0, amount, 1});
            return;
        case FillMethod::Vertical:
            out.push_back(origin % 2 == 0 ? Rect{0, 0, 1, amount} : Rect{0, 1 - amount, 1, amount});
            return;
        case FillMethod::Radial90: {
            static constexpr Vec2 kCorner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr Dir kClockwiseStart[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            // Counterclockwise sweeps start on the corner's other side: at origin 0 they run from
            // right to up, clockwise ones from up to right.
            Dir s = clockwise ? kClockwiseStart[origin] : Clockwise(kClockwiseStart[origin]);
            const Quarter quarter[] = {{kCorner[origin], s, Turn(s, clockwise), 1, 1}};
            AddTurns(quarter, amount, out);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr Vec2 kEdge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr Dir kInward[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            Dir n = kInward[origin];
            // The sweep passes through the inward direction: clockwise from origin 0 it goes left,
            // up, right. Lengths are 0.5 along the edge and 1 inward.
            const Quarter halves[] = {{kEdge[origin], Turn(n, !clockwise), n, 0.5f, 1},
                                      {kEdge[origin], n, Turn(n, clockwise), 1, 0.5f}};
            AddTurns(halves, amount, out);
            return;
        }
        case FillMethod::Radial360: {
            static constexpr Dir kOut[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            Quarter quarters[4];
            Dir s = kOut[origin];
            for (Quarter& q : quarters) {
                q = {{0.5f, 0.5f}, s, Turn(s, clockwise), 0.5f, 0.5f};
                // Each quarter starts on the ray where the last one ended; clockwise from origin 0
                // the starts are down, left, up, right.
                s = q.w;
            }
            AddTurns(quarters, amount, out);
            return;
        }
    }
}

}  // namespace engine::ui
