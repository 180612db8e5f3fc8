/*
 * Checks the frame ticks, the delayed calls and the pause holds by driving engine frames by hand
 * and counting callbacks. Handlers go onto the static events of FrameUpdateEvent, a frame or a
 * span of time is run, and the counters show what fired and what a throwing handler cut short. The
 * delay tests follow call ids through running, cancelling and a full stop, while the pause tests
 * watch the time scale being saved and restored. These services keep static state, so the tests
 * need a reset start: call ids, for one, are expected to begin at 1.
 */
#include "core/analytics/MyAnalytics.h"
#include "core/delay/DelayCallManager.h"
#include "core/frame/DelegateExtensions.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/pause/PauseManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using qel::DelayCallManager;
using qel::FrameUpdateEvent;
using qel::PauseManager;

class Ticks : public qel::test::Fresh {
protected:
    int seconds = 0, halves = 0, minutes = 0, updates = 0, lates = 0;
    // The first Add creates the event host, so its timers start here. `this` is the owner key
    // under which each handler is registered.
    void Subscribe() {
        FrameUpdateEvent::OnSecondTick.Add(this, [this] { ++seconds; });
        FrameUpdateEvent::OnHalfSecondTick.Add(this, [this] { ++halves; });
        FrameUpdateEvent::OnMinuteTick.Add(this, [this] { ++minutes; });
        FrameUpdateEvent::OnUpdate.Add(this, [this] { ++updates; });
        FrameUpdateEvent::OnLateUpdate.Add(this, [this] { ++lates; });
    }
};

// Frames of a given game-time length: the frame is capped at 1/3 s, so longer frames
// come from a time scale above 1.
void GameFrame(float seconds) {
    engine::Time::SetFrameDuration(1.0 / 3.0);
    // Game time per frame is duration times scale: for 1.7 s the scale is 5.1, and a third of that
    // is 1.7. Both settings stay in force after the call.
    engine::Time::setTimeScale(seconds * 3.0f);
    Engine::Frame();
}

TEST_F(Ticks, TickCountsOverFrameTimeSequences) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        int seconds, halves;
    };
    // Both short timers start at zero, so a first frame of 0.01 s ticks each and sets them to 1 s
    // and 0.5 s. In the third case 0.6 s leaves 0.4 s on the second timer and fires the
    // half-second one, then the next 0.6 s fires both: 2 and 3. Long frames do not catch up, so
    // 1.7 s brings one half-second tick, not three. Reaching exactly zero counts as run out.
    const Case cases[] = {
        {"first frame ticks both short timers", {0.01f}, 1, 1},
        {"a 1.7 s frame fires one of each", {0.01f, 1.7f}, 2, 2},
        {"overshoot is dropped, not carried", {0.01f, 0.6f, 0.6f}, 2, 3},
        {"time scale 0 brings no tick", {0.01f, 0.0f, 0.0f, 0.0f}, 1, 1},
        {"exactly one period ticks", {0.01f, 0.5f, 0.5f}, 2, 3},
    };
    for (const auto& c : cases) {
        // Each case expects its own first-frame ticks, so the timers must be back at their start.
        // Subscribe() has to follow the reset, and the counters are cleared by hand because all
        // cases share one fixture object.
        Engine::ResetAll();
        seconds = halves = minutes = updates = lates = 0;
        Subscribe();
        for (float f : c.frames) GameFrame(f);
        EXPECT_EQ(seconds, c.seconds) << c.name;
        EXPECT_EQ(halves, c.halves) << c.name;
        EXPECT_EQ(updates, static_cast<int>(c.frames.size())) << c.name;
        EXPECT_EQ(lates, static_cast<int>(c.frames.size())) << c.name;
    }
}

// The minute timer starts full, unlike the two short ones: 59 frames of 1 s leave one second to
// go, and the 60th frame fires it.
TEST_F(Ticks, MinuteTickComesSixtySecondsAfterTheHostWasCreated) {
    Subscribe();
    for (int i = 0; i < 59; ++i) GameFrame(1.0f);
    EXPECT_EQ(minutes, 0);
    GameFrame(1.0f);
    EXPECT_EQ(minutes, 1);
}

TEST_F(Ticks, TimeScaleZeroKeepsTimerValues) {
    Subscribe();
    GameFrame(0.01f);
    GameFrame(0.3f);
    float left = FrameUpdateEvent::currentTime();
    GameFrame(0.0f);
    GameFrame(0.0f);
    EXPECT_FLOAT_EQ(FrameUpdateEvent::currentTime(), left);
}

// The exception leaves the whole update step, so neither the later OnUpdate handler nor the timers
// run in that frame. The handler throws in both frames, which is why even 2 s of game time brings
// no second tick.
TEST_F(Ticks, FailingUpdateHandlerEndsTheChainAndThatFramesTicksOnly) {
    int after = 0;
    FrameUpdateEvent::OnUpdate.Add(nullptr, [] { throw std::runtime_error("bad"); });
    FrameUpdateEvent::OnUpdate.Add(&after, [&] { ++after; });
    FrameUpdateEvent::OnSecondTick.Add(this, [this] { ++seconds; });
    GameFrame(0.01f);
    GameFrame(2.0f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(seconds, 0);
    EXPECT_FLOAT_EQ(FrameUpdateEvent::currentTime(), 0.0f) << "the countdown did not run";
}

TEST_F(Ticks, FailingTickHandlerDoesNotStopTheOthersAndIsReported) {
    engine::LogCapture log;
    // The throwing handler is added first, so the count of 1 below proves that the handlers after
    // it still run.
    FrameUpdateEvent::OnSecondTick.Add(nullptr, [] { throw std::runtime_error("tick failed"); });
    FrameUpdateEvent::OnSecondTick.Add(this, [this] { ++seconds; });
    GameFrame(0.01f);
    EXPECT_EQ(seconds, 1);
    EXPECT_TRUE(log.Contains("tick failed"));
    ASSERT_FALSE(qel::MyAnalytics::SentEvents().empty());
    // The analytics id is built from a fixed prefix and the exception's message.
    EXPECT_EQ(qel::MyAnalytics::SentEvents().back().id, "SafeInvokeError:tick failed");
}

// Remove looks for an existing host and leaves the world empty when there is none; only Add brings
// the host into being.
TEST_F(Ticks, RemovingBeforeTheHostExistsCreatesNothing) {
    FrameUpdateEvent::OnUpdate.Remove(this);
    EXPECT_EQ(FrameUpdateEvent::instance(), nullptr);
    EXPECT_EQ(Engine::ObjectCount(), 0u);
    FrameUpdateEvent::OnUpdate.Add(this, [] {});
    EXPECT_NE(FrameUpdateEvent::instance(), nullptr);
}

// With no handlers there is no error to report, so no analytics event appears. The sum 1 * 10 + 2
// = 12 also shows that the arguments arrive in order.
TEST(SafeInvoke, EmptyEventSendsNothing) {
    Engine::ResetAll();
    engine::Event<int, int> ev;
    qel::DelegateExtensions::SafeInvoke(ev, 1, 2);
    EXPECT_TRUE(qel::MyAnalytics::SentEvents().empty());
    int sum = 0;
    ev.Add(nullptr, [&](int a, int b) { sum += a * 10 + b; });
    qel::DelegateExtensions::SafeInvoke(ev, 1, 2);
    EXPECT_EQ(sum, 12);
}

class Delays : public qel::test::Fresh {};

TEST_F(Delays, IdsIncreaseAndMissingActionsStillTakeOne) {
    int ran = 0;
    int a = DelayCallManager::DelayCall([&] { ++ran; }, 0.1f);
    // A null action still uses up id 2, so callers get a valid, increasing id whatever they pass.
    int b = DelayCallManager::DelayCall(nullptr, 0.1f);
    int c = DelayCallManager::DelayCall([&] { ++ran; }, 0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    Engine::RunSeconds(0.5);
    EXPECT_EQ(ran, 2);
}

// Even with no delay the action waits for the next frame, so a caller can store the returned id
// before the action runs.
TEST_F(Delays, ZeroDelayNeverRunsInsideTheCall) {
    int ran = 0;
    DelayCallManager::DelayCall([&] { ++ran; }, 0);
    EXPECT_EQ(ran, 0);
    Engine::Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(Delays, CancellationRules) {
    int ran = 0;
    int id = DelayCallManager::DelayCall([&] { ++ran; }, 0.2f);
    DelayCallManager::Cancel(id);
    // Cancelling twice is harmless. The id stays in the canceled set only until the call's wait
    // ends, which keeps the set from growing.
    DelayCallManager::Cancel(id);
    Engine::RunSeconds(0.5);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(DelayCallManager::CanceledIds().count(id), 0u) << "removed when its wait ended";

    int done = DelayCallManager::DelayCall([&] { ++ran; }, 0.05f);
    Engine::RunSeconds(0.2);
    DelayCallManager::Cancel(done);
    DelayCallManager::Cancel(999);
    EXPECT_EQ(DelayCallManager::CanceledIds().count(done), 0u) << "a call that already ran keeps nothing";
    EXPECT_EQ(DelayCallManager::CanceledIds().count(999), 0u) << "nor does an id never handed out";

    // A default DelayCallData refers to no call, and cancelling it must not leave id 0 in the set.
    DelayCallManager::DelayCallData none;
    none.Cancel();
    EXPECT_EQ(DelayCallManager::CanceledIds().count(0), 0u);
    DelayCallManager::DelayCallData data(DelayCallManager::DelayCall([&] { ++ran; }, 0.1f));
    data.Cancel();
    Engine::RunSeconds(0.3);
    // The single run is the 0.05 s call; the first and the last were canceled before their waits
    // ended.
    EXPECT_EQ(ran, 1);
}

TEST_F(Delays, GameTimeCallsWaitForTimeScaleRealTimeCallsDoNot) {
    int game = 0, real = 0;
    engine::Time::setTimeScale(0);
    // The third argument selects the clock: true counts scaled game time, false real time. At
    // scale 0 one second of running completes only the real-time wait, and the game call still
    // needs its full 0.5 s once the scale is 1.
    DelayCallManager::DelayCall([&] { ++game; }, 0.5f, true);
    DelayCallManager::DelayCall([&] { ++real; }, 0.5f, false);
    Engine::RunSeconds(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine::Time::setTimeScale(1);
    Engine::RunSeconds(0.6);
    EXPECT_EQ(game, 1);
}

TEST_F(Delays, CallsSurviveLevelUnloadsAndFailuresStayAlone) {
    engine::SceneManager::Register("L", [] { engine::GameObject::Create("x"); });
    engine::SceneManager::LoadSceneAsync("L");
    Engine::Frame();
    int ran = 0;
    // The failing call is queued first with the same delay as the good one, so its exception must
    // be caught per call for the second to run.
    DelayCallManager::DelayCall([] { throw std::runtime_error("call failed"); }, 0.2f);
    DelayCallManager::DelayCall([&] { ++ran; }, 0.2f);
    engine::SceneManager::UnloadSceneAsync("L");
    engine::LogCapture log;
    Engine::RunSeconds(0.5);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("call failed"));
}

TEST_F(Delays, StopAllDropsPendingCallsAndTheHost) {
    int ran = 0;
    DelayCallManager::DelayCall([&] { ++ran; }, 0.1f);
    DelayCallManager::Cancel(77);
    DelayCallManager::StopAll();
    EXPECT_TRUE(DelayCallManager::CanceledIds().empty());
    Engine::RunSeconds(0.3);
    EXPECT_EQ(ran, 0);
    // The id counter outlives StopAll(): the dropped call had id 1, so this one gets 2, and an old
    // id can't cancel a new call. The service also works again without any setup.
    int next = DelayCallManager::DelayCall([&] { ++ran; }, 0.1f);
    EXPECT_EQ(next, 2) << "ids are never reused";
    Engine::RunSeconds(0.3);
    EXPECT_EQ(ran, 1);
}

class Pause : public qel::test::Fresh {};

// Holds are kept per source name, not counted: two pauses by "Default" are undone by one unpause.
// The pause event fires for the first hold and the resume event when the last one goes.
TEST_F(Pause, SourcesShareOneHold) {
    int paused = 0, resumed = 0;
    PauseManager::OnPause().Add(nullptr, [&] { ++paused; });
    PauseManager::OnUnPause().Add(nullptr, [&] { ++resumed; });
    PauseManager::Unpause("Default");  // never held: nothing happens
    EXPECT_EQ(resumed, 0);
    engine::Time::setTimeScale(0.5f);
    PauseManager::Pause("Default");
    PauseManager::Pause("Default");
    EXPECT_TRUE(PauseManager::isPause());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(paused, 1);
    PauseManager::Pause("Other");
    PauseManager::Unpause("Default");
    EXPECT_TRUE(PauseManager::isPause());
    PauseManager::Unpause("Other");
    EXPECT_FALSE(PauseManager::isPause());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the time scale before the pause comes back";
    EXPECT_EQ(resumed, 1);
}

// Pausing at scale 0 saves 0, so a normal unpause faithfully restores a stopped clock.
// ForceUnpauseAll() is the way out, giving scale 1.
TEST_F(Pause, ZeroTimeScaleOnlyForceUnpauseBringsBackOne) {
    engine::Time::setTimeScale(0);
    PauseManager::Pause("Default");
    PauseManager::Unpause("Default");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    PauseManager::Pause("Default");
    PauseManager::ForceUnpauseAll();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PauseManager::isPause());
}

}  // namespace
