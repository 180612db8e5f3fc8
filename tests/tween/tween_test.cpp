/*
 * Covers single tweens from creation to their end: easing, delay, loops, relative and From values,
 * control by handle or by target, callbacks and value types. Most tests create a tween, step whole
 * frames of the virtual clock and compare the driven value with one worked out by hand. Handles
 * are weak: once a tween has finished or been killed its handle reads as inactive, unless
 * auto-kill was turned off. Target calls look tweens up by address and return how many they
 * affected.
 */
#include "engine/Log.h"
#include "engine/World.h"
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

class TweenTest : public qel::test::TweenFixture {
protected:
    float x = 0;
    // Drives the fixture's x. Ease and target are left unset, so each test sees the defaults
    // unless it chains its own.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(1, 1);
    Step(FramesFor(0.5));
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(x, 0.75f, 1e-3);
}

TEST_F(TweenTest, ElasticTweenWithoutParametersUsesTheStandardCurve) {
    FloatTo(1, 1).SetEase(Ease::OutElastic);
    Step(FramesFor(0.5));
    EXPECT_NEAR(x, engine::EaseValue(Ease::OutElastic, 0.5f, 1, 0.3f), 1e-4);
}

TEST_F(TweenTest, KillCompletesOnlyWhenAsked) {
    for (bool complete : {false, true}) {
        x = 0;
        int completed = 0, killed = 0;
        Tween t = FloatTo(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        Step(FramesFor(0.5));
        t.Kill(complete);
        // Read after the kill and compared again a second later, which shows that a killed tween
        // no longer writes. With completion asked for, the value has already jumped to 10.
        const float atKill = x;
        Step(FramesFor(1));
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FLOAT_EQ(x, complete ? 10.0f : atKill);
        if (!complete) {
            EXPECT_NEAR(x, 5, 0.1);
        }
    }
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::setTimeScale(0);
    Step(FramesFor(0.5));
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3);
    Step(FramesFor(0.5));
    EXPECT_EQ(unscaled, 1.0f);
    engine::Time::setTimeScale(2);
    // Frames are counted in unscaled time, so 0.25 s of them at scale 2 moves the scaled tween 0.5
    // s. It starts from 0, as nothing was added while the scale was 0.
    Step(FramesFor(0.25));
    EXPECT_NEAR(scaled, 0.5f, 1e-3);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    x = 0;
    int starts = 0;
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(FramesFor(0.25));
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x, 0);
    x = 5;  // moved by someone else during the delay
    Step(FramesFor(0.25));
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(x, 5, 1e-3);
    Step(FramesFor(0.5));
    // Half way from the 5 found when the delay ended to 10 is 7.5. A start read at creation would
    // give 5 here.
    EXPECT_NEAR(x, 7.5f, 1e-3);
    Step(FramesFor(0.5));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(t.Delay(), 0.0f);  // completed: the handle answers nothing
}

TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // The run is from 2 to 8. Yoyo ends at 2 after an even number of loops and at 8 after an odd
    // one. Incremental adds the distance of 6 again for each loop, so two loops give 2 + 6 + 6 =
    // 14.
    const Case cases[] = {
        {LoopType::Restart, 2, 8},      {LoopType::Yoyo, 2, 2},  {LoopType::Yoyo, 3, 8},
        {LoopType::Incremental, 2, 14}, {LoopType::Restart, 1, 8},
    };
    for (const auto& c : cases) {
        x = 2;
        int steps = 0, completes = 0;
        FloatTo(8, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Step(FramesFor(0.5 * c.loops) + 2);
        EXPECT_EQ(x, c.end) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoRunsTheSecondLoopBackwards) {
    x = 0;
    FloatTo(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(FramesFor(1.25));
    // Backwards in time: a quarter into the way back sits where the forward run was at 0.75.
    EXPECT_NEAR(x, 0.5625f, 2e-3);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completes = 0, steps = 0;
    Tween t = FloatTo(1, 0.1f).SetLoops(-1).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
    Step(FramesFor(2));
    // An endless tween has no end to jump to, so the call leaves it playing.
    t.Complete();
    Step();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completes, 0);
    // Two seconds hold 20 loops of 0.1 s; rounding may put the last boundary just after the final
    // frame, so 19 is accepted.
    EXPECT_GE(steps, 19);
    // The full duration counts the loops and is infinite here, while passing false asks for a
    // single loop.
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.1f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    struct Case {
        const char* name;
        float end;
        bool relative, from, fromRelative;
        float atCreation, final;
    };
    // Starting from x = 3, relative ends at 3 + 4 = 7. The From rows swap the ends: x jumps to 10,
    // or to 3 + 2 = 5 when relative, and then runs back to 3.
    const Case cases[] = {
        {"relative", 4, true, false, false, 3, 7},
        {"from", 10, false, true, false, 10, 3},
        {"from relative", 2, false, true, true, 5, 3},
    };
    for (const auto& c : cases) {
        x = 3;
        Tween t = FloatTo(c.end, 0.5f).SetRelative(c.relative);
        if (c.from) t.From(c.fromRelative);
        EXPECT_EQ(x, c.atCreation) << c.name;  // a From tween jumps at once
        Step(FramesFor(0.5) + 1);
        EXPECT_EQ(x, c.final) << c.name;
    }
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    int a = 0, b = 0;
    float va = 0, vb = 0;
    int completedA = 0;
    // The target is just an address used as a key; the ints behind it are never read or written.
    auto on = [](float& v, const void* target) {
        return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, 1.0f, 1).SetTarget(target);
    };
    on(va, &a).OnComplete([&] { ++completedA; });
    on(va, &a).SetDelay(0.5f).OnComplete([&] { ++completedA; });
    on(vb, &b);
    Step(FramesFor(0.25));
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // The second tween is still waiting in its delay and must be counted and killed as well.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    Step(FramesFor(1));
    EXPECT_EQ(completedA, 0);

    on(va, &a).OnComplete([&] { ++completedA; });
    on(va, &a).OnComplete([&] { ++completedA; }).SetLoops(-1);  // endless: cannot complete
    // Both tweens are killed and counted, but only the finite one can complete, so the completion
    // count rises by one.
    EXPECT_EQ(Tweens::Kill(&a, true), 2);
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(va, 1);

    vb = 0;
    on(vb, &b);
    EXPECT_EQ(Tweens::Complete(&b), 1);
    EXPECT_EQ(vb, 1);
    EXPECT_FALSE(Tweens::IsTweening(&b));
}

TEST_F(TweenTest, KillByTargetSparesTweensItsCallbacksStart) {
    int target = 0;
    Tween next;
    // The kill callback starts a tween on the same target while the kill is still in progress. The
    // new one must be neither counted nor killed, or a callback could not start a follow-up.
    FloatTo(1, 1).SetTarget(&target).OnKill([&] { next = FloatTo(2, 1).SetTarget(&target); });
    EXPECT_EQ(Tweens::Kill(&target), 1);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening(&target));
}

TEST_F(TweenTest, PauseByTargetAndHandle) {
    int target = 0;
    Tween t = FloatTo(1, 1).SetEase(Ease::Linear).SetTarget(&target);
    Step(FramesFor(0.25));
    EXPECT_EQ(Tweens::Pause(&target), 1);
    const float paused = x;
    Step(FramesFor(0.5));
    EXPECT_EQ(x, paused);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    Tweens::Play(&target);
    Step(FramesFor(0.25));
    // Paused time does not count: 0.25 s before the pause and 0.25 s after it make 0.5.
    EXPECT_NEAR(x, 0.5f, 1e-3);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3);
}

TEST_F(TweenTest, RewindRestartAndComplete) {
    x = 0;
    int completes = 0;
    // Without auto-kill the tween outlives its completion, which is what allows the same handle to
    // restart it below.
    Tween t = FloatTo(1, 1).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.5f).OnComplete([&] { ++completes; });
    Step(FramesFor(1));
    EXPECT_NEAR(x, 0.5f, 1e-3);
    // Goes back to the start value within the call and leaves the tween paused, so the second of
    // frames that follows changes nothing.
    t.Rewind();
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(t.IsPlaying());
    Step(FramesFor(1));
    EXPECT_EQ(x, 0);
    t.Restart(false);  // no delay this time
    Step(FramesFor(0.25));
    EXPECT_NEAR(x, 0.25f, 1e-3);
    t.Complete();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsComplete());  // kept: auto-kill is off
    EXPECT_TRUE(t.IsActive());
    // By default the delay is played again: 0.75 s less the 0.5 s delay leaves 0.25 s of movement.
    t.Restart();
    Step(FramesFor(0.75));
    EXPECT_NEAR(x, 0.25f, 1e-3);
}

TEST_F(TweenTest, HandlesAreWeak) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    // Calls on an empty handle do nothing and can still be chained, so callers need no check of
    // their own.
    none.SetEase(Ease::InQuad).Pause();
    int updates = 0;
    Tween t = FloatTo(1, 0.1f).OnUpdate([&] { ++updates; });
    Tween copy = t;
    Step(FramesFor(0.1) + 1);
    // Seven frames were stepped but the tween lasts six, so no update may follow the one that
    // finished it.
    EXPECT_EQ(updates, FramesFor(0.1));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_FALSE(copy.IsComplete());
    copy.Restart();
    copy.Complete();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueTypesReachTheirEnd) {
    // One tween per value type, all running together. Half way they must lie strictly between the
    // ends, and afterwards they must equal the end exactly, with no rounding left over.
    int i = 0;
    engine::Vector3 v(0);
    engine::Color c = engine::Color::White();
    engine::Quaternion q(1, 0, 0, 0);
    const engine::Quaternion qEnd = glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0));
    Tweens::To([&] { return i; }, [&](int n) { i = n; }, 7, 0.5f);
    Tweens::To([&] { return v; }, [&](engine::Vector3 n) { v = n; }, engine::Vector3(1, 2, 3), 0.5f);
    Tweens::To([&] { return c; }, [&](engine::Color n) { c = n; }, engine::Color::Clear(), 0.5f);
    Tweens::To([&] { return q; }, [&](engine::Quaternion n) { q = n; }, qEnd, 0.5f);
    Step(FramesFor(0.25));
    EXPECT_GT(i, 0);
    EXPECT_LT(i, 7);
    EXPECT_GT(c.a, 0);
    EXPECT_LT(c.a, 1);
    Step(FramesFor(0.25) + 1);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v, engine::Vector3(1, 2, 3));
    EXPECT_EQ(c, engine::Color::Clear());
    EXPECT_EQ(q, qEnd);
}

TEST_F(TweenTest, IntTweensRoundHalvesToEven) {
    int i = 0;
    // A linear ramp from 0 to 5 whose step lands on the half way values exactly.
    engine::Time::SetFrameDuration(0.125);
    Tweens::To([&] { return i; }, [&](int n) { i = n; }, 5, 1).SetEase(Ease::Linear);
    std::vector<int> seen;
    for (int f = 0; f < 8; ++f) {
        Step();
        seen.push_back(i);
    }
    // 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndTheTweenGoesOn) {
    engine::LogCapture log;
    int completes = 0;
    // The update callback throws each time it runs. The exception must be caught around the
    // callback, so that the tween still advances and its completion still fires.
    FloatTo(1, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completes; });
    Step(FramesFor(0.1) + 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TweenTest, TweensMadeInCallbacksRunFromTheNextFrame) {
    float y = 0;
    FloatTo(1, 0.1f).OnComplete([&] {
        Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.1f);
    });
    Step(FramesFor(0.1));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    // Exactly as many frames as the new tween lasts. It reaches 1 only if its first step falls in
    // the frame right after the one that created it.
    Step(FramesFor(0.1));
    EXPECT_EQ(y, 1);
}

TEST_F(TweenTest, KillAllAndResetClearEverything) {
    int kills = 0;
    for (int i = 0; i < 3; ++i) FloatTo(1, 1).OnKill([&] { ++kills; });
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_EQ(kills, 3);
    Tween t = FloatTo(1, 1);
    // Unlike KillAll, this resets the whole engine. A handle held across it must turn inactive and
    // not refer to a tween that is gone.
    engine::Engine::ResetAll();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
