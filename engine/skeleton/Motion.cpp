/*
 * Computes the pose of a periodic motion from the fraction of the animation played, and maps
 * motion words to kinds and default amounts. EvaluateMotion keeps no state, so the same motion and
 * phase give the same pose and time can jump freely. The lookups share one table.
 */
#include "engine/skeleton/Motion.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

struct KindInfo {
    MotionKind kind;
    std::string_view word;
    float amount;
};

// Lookups search by value, so row order is free. A new kind needs a row here, its word in
// MotionKindWords and a case in EvaluateMotion.
constexpr std::array<KindInfo, 8> kKinds{{
    {MotionKind::Still, "still", 0},
    {MotionKind::Idle, "idle", 0.04f},
    {MotionKind::Bob, "bob", 0.1f},
    {MotionKind::Shake, "shake", 0.08f},
    {MotionKind::Hop, "hop", 0.35f},
    {MotionKind::Walk, "walk", 6},
    {MotionKind::Spin, "spin", 0},
    {MotionKind::Pulse, "pulse", 0.15f},
}};

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

Pose EvaluateMotion(const Motion& m, double phase) {
    // Phase 0.25 with 2 cycles is 0.5 turns: wave is back at 0 while arch is at its peak of 1.
    const double turns = phase * m.cycles;
    const double wave = std::sin(kTwoPi * turns);
    // 0 at the start and end of each cycle, 1 in the middle: one hop or one pulse per cycle.
    const double arch = std::sin(kTwoPi * 0.5 * (turns - std::floor(turns)));
    const float a = m.amount;
    Pose p;
    switch (m.kind) {
        case MotionKind::Still: break;
        // The wave swings both ways, so an amount of 0.04 moves the height between 0.96 and 1.04.
        case MotionKind::Idle: p.scale.y = 1 + a * static_cast<float>(wave); break;
        case MotionKind::Bob: p.offset.y = a * static_cast<float>(wave); break;
        case MotionKind::Shake: p.offset.x = a * static_cast<float>(wave); break;
        case MotionKind::Hop: p.offset.y = a * static_cast<float>(arch); break;
        case MotionKind::Walk:
            // Two steps per cycle: a small lift on each step and a sway of `amount` degrees.
            p.offset.y = 0.04f * static_cast<float>(std::abs(wave));
            p.rotation = a * static_cast<float>(wave);
            break;
        // Amount plays no part here. Half a turn gives -180 degrees, and a whole cycle ends at
        // -360, which looks the same as rest.
        case MotionKind::Spin: p.rotation = static_cast<float>(-360.0 * turns); break;
        case MotionKind::Pulse: p.scale = Vec2(1, 1) * (1 + a * static_cast<float>(arch)); break;
    }
    return p;
}

// Leaves `out` untouched when the word is unknown.
bool ParseMotionKind(std::string_view word, MotionKind& out) {
    for (const auto& k : kKinds) {
        if (k.word == word) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

std::string_view MotionKindWords() { return "still, idle, bob, shake, hop, walk, spin, pulse"; }

float DefaultMotionAmount(MotionKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.amount;
    return 0;
}

}  // namespace engine
