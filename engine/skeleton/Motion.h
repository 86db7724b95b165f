#pragma once
// The authored movement of an animation: one simple periodic motion (bob, shake, hop, walk,
// spin, scale pulse, idle breathing) applied to some or all slots, so each animation reads
// differently on screen. Integer cycle counts return to rest at the end of every loop.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class MotionKind { Still, Idle, Bob, Shake, Hop, Walk, Spin, Pulse };

struct Motion {
    MotionKind kind = MotionKind::Still;
    float amount = 0;  // world units; degrees of sway for walk; scale fraction for idle/pulse
    float cycles = 1;  // repetitions per play of the animation
    std::vector<int> slots;  // slot indices moved; empty moves every slot
};

// Offset from a slot's setup placement.
struct Pose {
    Vec2 offset;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    bool operator==(const Pose&) const = default;
};

// The pose at `phase`, the fraction (0..1) of the animation played.
Pose EvaluateMotion(const Motion& motion, double phase);

// "bob" -> Bob; false for an unknown word.
bool ParseMotionKind(std::string_view word, MotionKind& out);
// The words ParseMotionKind accepts, for error messages.
std::string_view MotionKindWords();
// The default amount of each kind, used when the asset gives none.
float DefaultMotionAmount(MotionKind kind);

}  // namespace engine
