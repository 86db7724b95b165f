// Running tweens are stepped by a compact loop in the middle of their run and by the general
// path at their start, their end and after any change; these tests hold the two to the same
// results and check the hand-overs.
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

class TweenLoopPaths : public vorn::testing::TweenTest {};

struct Case {
    const char* name;
    Ease ease;
    int loops;
    LoopType type;
    float delay;
    bool unscaled;
};

// An update callback keeps a tween on the general path: its twin without one must match it.
TEST_F(TweenLoopPaths, TheCompactLoopGivesTheGeneralPathsValuesFrameByFrame) {
    // Together these cover a single run, both loop types, delays, the unscaled clock and an
    // endless tween. In 240 frames the scaled clock reaches 90/60 + 150/60 * 0.5 = 2.75 s, so the
    // linear yoyo of 4 * 0.7 = 2.8 s is still on its last loop when the frames run out.
    const Case cases[] = {
        {"out quad", Ease::OutQuad, 1, LoopType::Restart, 0, false},
        {"linear yoyo", Ease::Linear, 4, LoopType::Yoyo, 0, false},
        {"in back restart", Ease::InBack, 3, LoopType::Restart, 0.25f, false},
        {"out bounce unscaled", Ease::OutBounce, 2, LoopType::Yoyo, 0.1f, true},
        {"forever", Ease::InOutSine, -1, LoopType::Yoyo, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float general = 0, compact = 0;
        int updates = 0, completions[2] = {0, 0};
        // Builds both twins from one recipe, so they differ only in the value they write, their
        // completion slot and the update callback added below.
        auto make = [&](float& value, int slot) {
            return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.f, 0.7f)
                .SetEase(c.ease)
                .SetLoops(c.loops, c.type)
                .SetDelay(c.delay)
                .SetUpdate(c.unscaled)
                .OnComplete([&completions, slot] { ++completions[slot]; });
        };
        make(general, 0).OnUpdate([&] { ++updates; });
        make(compact, 1);
        for (int frame = 0; frame < 240; ++frame) {
            // Changes the clock while tweens are mid-run, so a step length kept from an earlier
            // frame would show as a difference.
            if (frame == 90) engine::Time::SetTimeScale(0.5f);
            Frames();
            // Exact equality on purpose: a tolerance would hide a formula that differs between the
            // two paths.
            ASSERT_EQ(compact, general) << "frame " << frame;
        }
        // The next case has to begin at full speed again.
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(completions[0], completions[1]);
        // Shows that the callback really ran, and with it the reason the first twin differs.
        EXPECT_GT(updates, 0);
        // Unfinished tweens hold references to this round's locals, so they must go before the
        // round ends.
        Tweens::KillAll();
    }
}

TEST_F(TweenLoopPaths, ChangesMidRunTakeEffectAndTheEndIsExact) {
    float value = 0;
    int done = 0;
    engine::Tween t =
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).OnComplete([&] { ++done; });
    Frames(20);
    t.SetEase(Ease::Linear);  // from the next frame on
    Frames();
    // The new ease applies to the whole time elapsed, not from the change onwards: at frame 21 the
    // value is 21/60 = 0.35, where the default ease would give about 0.58.
    const float elapsed = 21 * engine::Time::deltaTime();
    EXPECT_NEAR(value, elapsed, 1e-4f);
    t.SetLoops(2, LoopType::Yoyo);
    // Frame 79 in all: past the original end at 60, but short of the new one at 120.
    Frames(58);
    EXPECT_TRUE(t.IsActive());
    Frames(62);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 0.f);  // yoyo ends where it started
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenLoopPaths, ASetterMayKillTweensOrStartOnesWithoutHarm) {
    // Sized once and never grown, because the tweens keep pointers to its elements.
    std::vector<float> values(6);
    std::vector<engine::Tween> tweens;
    bool killed = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        tweens.push_back(Tweens::To([v] { return *v; },
                                    [&, v, i](float x) {
                                        *v = x;
                                        // The default ease passes 0.5 after about 0.3 s, when the
                                        // six tweens are well into their run.
                                        if (i == 2 && x > 0.5f && !killed) {
                                            killed = true;
                                            // The lines below still read this closure's captures,
                                            // so the closure has to stay alive until the call
                                            // returns, even though its tween is dead.
                                            tweens[2].Kill();  // itself, mid-call
                                            tweens[4].Kill();
                                            // The ease changes but not the length, so this tween
                                            // must still end exactly on 1.
                                            tweens[0].SetEase(Ease::Linear);
                                            Tweens::To([v] { return *v; }, [v](float y) { *v = y; }, -1.f, 0.5f);
                                        }
                                    },
                                    1.f, 1.f));
    }
    // 1.5 s leaves time for the new tween, which starts at about 0.3 s and lasts 0.5 s, as well as
    // for the untouched ones.
    Frames(90);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(tweens[2].IsActive());
    EXPECT_FALSE(tweens[4].IsActive());
    EXPECT_EQ(values[1], 1.f);
    EXPECT_EQ(values[0], 1.f);
    EXPECT_EQ(values[5], 1.f);
    EXPECT_EQ(values[2], -1.f);  // the tween its setter started took over
    // Killed without completing, so it stays short of its end.
    EXPECT_LT(values[4], 1.f);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenLoopPaths, ATargetDestroyedMidRunDropsItsTweenSilently) {
    engine::Transform& t = Object();
    int done = 0;
    engine::Tween tween = Tweens::To<&engine::Transform::localPosition, &engine::Transform::SetLocalPosition>(
                              t, engine::Vec3{5, 0, 0}, 1.f)
                              .OnComplete([&] { ++done; });
    Frames(30);
    EXPECT_TRUE(tween.IsActive());
    engine::Destroy(&t.gameObject());
    // 70 frames in all, past the end at 60, so a completion would have been counted.
    Frames(40);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

}  // namespace
