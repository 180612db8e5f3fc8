/*
 * Checks that shared engine state goes back to its defaults: hooks and notices, time settings, and
 * services held through Global. The tests first dirty that state, then reset it and run frames or
 * read values to see whether something old came through. The last one covers time left over inside
 * a run, where fixed steps above a per-frame cap must not be made up later.
 */
#include "engine/FramePhases.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Engine;
using engine::FramePhase;
using engine::FramePhases;

using Resets = qel::test::Fresh;

constexpr std::array kPhases = {FramePhase::BeforeFixedStep, FramePhase::PhysicsStep, FramePhase::ContactsAndTriggers,
                                FramePhase::AfterFixedStep,  FramePhase::Update,      FramePhase::Animation,
                                FramePhase::AfterUpdate,     FramePhase::LateUpdate,  FramePhase::Render,
                                FramePhase::FrameEnd};

TEST_F(Resets, ResetAllForgetsEveryHookAndNotice) {
    int calls = 0;
    for (auto phase : kPhases) FramePhases::Register(phase, 0, [&] { ++calls; });
    Engine::OnPlatformEvents().Add(nullptr, [&] { ++calls; });
    engine::SceneManager::sceneLoaded().Add(nullptr, [&](engine::Scene) { ++calls; });
    engine::SceneManager::sceneUnloading().Add(nullptr, [&](engine::Scene) { ++calls; });
    engine::SceneManager::sceneUnloaded().Add(nullptr, [&](engine::Scene) { ++calls; });
    engine::Time::setFixedDeltaTime(0.5f);
    engine::Time::SetFrameDuration(0.02);

    Engine::ResetAll();
    engine::Time::SetFrameDuration(0.02);  // one fixed step a frame at the default step
    engine::SceneManager::Register("ResetLevel", [] {});
    // Loading, running and unloading a scene gives the three scene notices and the frame phases a
    // reason to fire, so a hook that outlived the reset would raise calls above 0.
    engine::SceneManager::LoadSceneAsync("ResetLevel");
    Engine::RunFrames(3);
    engine::SceneManager::UnloadSceneAsync("ResetLevel");
    Engine::Frame();
    EXPECT_EQ(calls, 0);
    for (auto phase : kPhases) EXPECT_EQ(FramePhases::Count(phase), 0u);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

// A service whose state, when rebuilt, touches another service for the first time.
struct Late {
    int value = 7;
};
struct Early {
    Early() {
        // This count is a plain static that ResetStatics does not rebuild, so the constructor can
        // tell its first build from a later one.
        static int builds = 0;
        if (++builds > 1) engine::Global<Late>().value += 1;  // first touched inside a reset
    }
};

TEST_F(Resets, AGlobalFirstTouchedInsideAResetIsFreshAndKept) {
    engine::Global<Early>();
    // The second build of Early happens here and creates Late at 7, then adds 1. A reset that lost
    // services created while it runs would give 7 below instead of 8.
    engine::ResetStatics();
    EXPECT_EQ(engine::Global<Late>().value, 8);
    engine::ResetStatics();  // both are registered now; every one is rebuilt once
    // A Late that was kept rather than rebuilt would read 9 here.
    EXPECT_EQ(engine::Global<Late>().value, 7 + 1);
}

TEST_F(Resets, TheFixedStepBacklogIsDroppedAtTheCap) {
    struct Steps : engine::Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* s = engine::GameObject::Create("s")->AddComponent<Steps>();
    Engine::Frame();  // starts it
    engine::Time::SetFrameDuration(1.0 / 3);
    engine::Time::setTimeScale(100);  // about 1,667 steps a frame wanted, 64 allowed
    Engine::Frame();
    EXPECT_EQ(s->n, 64);
    engine::Time::setTimeScale(1);
    engine::Time::SetFrameDuration(0.02);
    s->n = 0;
    Engine::RunFrames(5);
    // Five frames of 0.02 s want about 5 steps; the sixth leaves room for a remainder under one
    // step.
    EXPECT_LE(s->n, 6) << "no debt from the capped frame";
}

}  // namespace
