/*
 * Builds sequences out of tweens, callbacks and pauses, steps the virtual clock to chosen moments
 * and checks the driven floats and callback counts. A part's place on the timeline is fixed while
 * the sequence is being built, and its start value is read when playback reaches it. The tests
 * also cover looping, killing, completing, nesting and the refusal of parts that may not join.
 * Where a check sits right on the end of a timeline, an extra frame is stepped to get past
 * rounding.
 */
#include "engine/Log.h"
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

class SequenceTest : public qel::test::TweenFixture {
protected:
    // The tween keeps a reference to v, so the float must outlive it. Linear easing lets the tests
    // work out expected values by plain proportion.
    static Tween Linear(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, CallbacksFireEveryLoopInOrder) {
    // Four callbacks with a pause after each, endless, created paused.
    std::string dots;
    Sequence s = Tweens::Sequence();
    for (char c : std::string("1234")) s.AppendCallback([&dots, c] { dots += c; }).AppendInterval(0.3f);
    s.SetLoops(-1).Pause();
    // The first callback sits at time 0, so it would show up here if the pause were ignored.
    Step(FramesFor(1));
    EXPECT_EQ(dots, "");
    s.Play();
    // One loop lasts 4 * 0.3 = 1.2 s, so 2.4 s covers two full loops. The extra frame crosses into
    // the third, which adds the last 1.
    Step(FramesFor(2.4) + 1);
    EXPECT_EQ(dots, "123412341");
}

TEST_F(SequenceTest, CallbacksAndNestedCompletionsRepeatForEachLoopType) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        float v = 0;
        int callbacks = 0, nested = 0, steps = 0, completes = 0;
        Sequence s = Tweens::Sequence();
        // One loop is 0.2 s of movement and 0.1 s of pause, so three take 0.9 s. The callback at
        // 0.1 s lies inside the movement and is crossed once per loop in either direction.
        s.Append(Linear(v, 1, 0.2f).OnComplete([&] { ++nested; }))
            .InsertCallback(0.1f, [&] { ++callbacks; })
            .AppendInterval(0.1f)
            .SetLoops(3, type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Step(FramesFor(0.9) + 2);
        EXPECT_EQ(callbacks, 3) << static_cast<int>(type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(v, 1);  // three loops: forward, back, forward for yoyo
        if (type == LoopType::Restart) {
            EXPECT_EQ(nested, 3);
        }
    }
}

TEST_F(SequenceTest, RestartLoopsPutPartsBackAtTheirStart) {
    // An idle pulse: grow, then a pause, endless; something else shrinks it in between.
    float scale = 1;
    int grown = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(scale, 1.1f, 0.25f).OnComplete([&] { ++grown; })).AppendInterval(1).SetLoops(-1);
    Step(FramesFor(0.5));
    EXPECT_EQ(scale, 1.1f);
    EXPECT_EQ(grown, 1);
    scale = 0.5f;  // outside tweens may move it meanwhile
    Step(FramesFor(0.85));  // 0.1 s into the second loop
    // The clock is at 1.35 s and a loop lasts 1.25 s, so the part is at 0.1 / 0.25 = 0.4 of its
    // way: 1 + 0.4 * 0.1 = 1.04. Reading the start again from 0.5 would give 0.74 instead.
    EXPECT_NEAR(scale, 1.04f, 1e-3);  // growing again from the start it first read
    Step(FramesFor(0.25));
    EXPECT_EQ(grown, 2);
    EXPECT_EQ(scale, 1.1f);
}

TEST_F(SequenceTest, TimingOfAppendJoinInsertAndIntervals) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Tweens::Sequence();
    s.PrependInterval(0.5f)  // nothing to move yet: just a leading pause
        .Append(Linear(a, 1, 1))
        .Join(Linear(b, 1, 0.5f))
        .Append(Linear(c, 1, 0.5f))
        .Insert(0.25f, Linear(d, 1, 0.25f))
        .PrependInterval(0.25f);
    // The last PrependInterval shifts what is already placed by 0.25 s. That puts d at 0.5 to
    // 0.75, a at 0.75 to 1.75, b at 0.75 to 1.25 and c at 1.75 to 2.25. Join starts b together
    // with a, and Insert counts from the sequence's start and leaves the other parts where they
    // are.
    EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
    Step(FramesFor(0.75));
    EXPECT_NEAR(a, 0, 1e-3);
    EXPECT_NEAR(d, 1, 1e-4);  // 0.5 .. 0.75 after both pre-intervals
    Step(FramesFor(0.5));
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 1, 1e-4);
    EXPECT_EQ(c, 0);
    Step(FramesFor(0.75));
    EXPECT_NEAR(c, 0.5f, 1e-3);
    Step(FramesFor(0.25) + 1);
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PartsReadTheirStartWhenReached) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    // Both parts drive the same float. If the second read its start when it was created, it would
    // run from 0 to 0 and the check at 0.75 s would see 0.
    s.Append(Linear(v, 10, 0.5f)).Append(Linear(v, 0, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Step(FramesFor(0.75));
    EXPECT_NEAR(v, 5, 1e-3);  // the second part runs 10 -> 0
    Step(FramesFor(0.5));
    EXPECT_NEAR(v, 5, 1e-3);  // back through the second part
    Step(FramesFor(0.75) + 1);
    EXPECT_EQ(v, 0);
}

TEST_F(SequenceTest, KillNeverCompletesAndTakesThePartsAlong) {
    float v = 0;
    int completes = 0, kills = 0;
    Tween part = Linear(v, 1, 1).OnComplete([&] { ++completes; });
    Sequence s = Tweens::Sequence();
    s.Append(part).AppendCallback([&] { ++completes; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(FramesFor(0.5));
    EXPECT_TRUE(part.IsActive());
    // The call on a nested handle has no effect, so the part stays active until its sequence is
    // killed.
    part.Kill();  // a part is run by its sequence only
    EXPECT_TRUE(part.IsActive());
    s.Kill();
    Step(FramesFor(1));
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(part.IsActive());
    EXPECT_NEAR(v, 0.5f, 0.02f);
}

TEST_F(SequenceTest, CompleteSkipsInnerCallbacksButFiresItsOwn) {
    float v = 0;
    int inner = 0, own = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(v, 3, 1)).AppendCallback([&] { ++inner; }).OnComplete([&] { ++own; });
    Step(FramesFor(0.25));
    // Jumps straight to the end within the call, with no further frame: v lands on 3 and the
    // callback waiting at 1 s is passed over.
    s.Complete();
    EXPECT_EQ(v, 3);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RejectsPartsThatCannotJoin) {
    // Refusals are reported through the log and not to the caller, so the test counts log lines. A
    // refused tween also leaves the sequence's duration as it was.
    engine::LogCapture log;
    float v = 0, w = 0;
    Tween running = Linear(v, 1, 1);
    Step();
    Sequence s = Tweens::Sequence();
    s.Append(running);  // already running on its own
    Tween part = Linear(w, 1, 0.5f);
    Sequence other = Tweens::Sequence();
    s.Append(part);
    other.Append(part);  // already in s
    EXPECT_EQ(log.Count("[Sequence] =>"), 2);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Step();
    float z = 0;
    Tween late = Linear(z, 2, 1);
    s.Append(late);  // s is running now
    EXPECT_EQ(log.Count("[Sequence] =>"), 3);
    EXPECT_TRUE(late.IsPlaying());  // left to run on its own
    Step(FramesFor(1));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(z, 2);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    int completes = 0;
    // With no length there is nothing to loop over, so even an endless sequence must finish, and
    // do so once.
    Tweens::Sequence().SetLoops(-1).OnComplete([&] { ++completes; });
    Step(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, UnscaledSequenceAndNestedSequence) {
    float v = 0, w = 0;
    Sequence inner = Tweens::Sequence();
    inner.Append(Linear(w, 1, 0.5f));
    Sequence outer = Tweens::Sequence();
    // Unscaled time is set on the outer sequence alone and must reach both the plain part and the
    // nested sequence, since the time scale is 0 from here on. The nested part runs from 0.5 to 1
    // s, so it is half way at 0.75 s.
    outer.Append(Linear(v, 1, 0.5f)).Append(inner).SetUpdate(true);
    engine::Time::setTimeScale(0);
    Step(FramesFor(0.75));
    EXPECT_EQ(v, 1);
    EXPECT_NEAR(w, 0.5f, 1e-3);
    Step(FramesFor(0.25) + 1);
    EXPECT_EQ(w, 1);
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
