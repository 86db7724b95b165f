#pragma once
// A sequence plays tweens and callbacks on one timeline. Build it in one go, before its first
// frame; the tweens it takes stop running on their own and live as long as it does.
//
//   Sequence::Create()
//       .Append(DOFade(background, 0.8f, 0.5f)).Join(DOFade(label, 1.f, 0.5f))
//       .AppendInterval(1.f)
//       .Append(DOLocalMoveY(background.transform(), 600.f, 1.5f))
//       .AppendCallback([this] { Hide(); });
//
// Killing the target of a tween inside it stops only that tween; the sequence plays on.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far (the end of the timeline).
    Sequence Append(Tween tween) const;
    // At the same time as the tween added last.
    Sequence Join(Tween tween) const;
    // At `at` seconds into the sequence.
    Sequence Insert(float at, Tween tween) const;
    // Moves the end of the timeline on.
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float at, TweenCallback callback) const;

    // A sequence goes wherever a tween does, such as into another sequence.
    operator Tween() const { return Tween(id()); }

private:
    explicit Sequence(TweenId id) : TweenOptions(id) {}
};

}  // namespace engine
