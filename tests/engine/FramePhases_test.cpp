/*
 * Checks that callbacks registered for the phases of a frame run in the right sequence, and that
 * registrations can be withdrawn during a run. The first test drives a whole engine frame and
 * compares a trace of names. The second runs a single phase by hand and looks at the counts.
 * Resetting the engine drops the registrations.
 */
#include "engine/FramePhases.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FramePhase;
using engine::FramePhases;

class FramePhasesTest : public qel::test::Fresh {};

TEST_F(FramePhasesTest, RunsPhasesInFrameOrderAndByOrderWithinAPhase) {
    std::vector<std::string> trace;
    // Registered out of order on purpose.
    FramePhases::Register(FramePhase::FrameEnd, 0, [&] { trace.push_back("frameEnd"); });
    // The order number sorts callbacks within their phase, so -1 runs before 5. The two entries
    // with 5 keep their order of registration.
    FramePhases::Register(FramePhase::Update, 5, [&] { trace.push_back("update5"); });
    FramePhases::Register(FramePhase::PhysicsStep, 0, [&] { trace.push_back("physics"); });
    FramePhases::Register(FramePhase::Update, -1, [&] { trace.push_back("update-1"); });
    FramePhases::Register(FramePhase::Update, 5, [&] { trace.push_back("update5b"); });
    FramePhases::Register(FramePhase::AfterUpdate, 0, [&] { trace.push_back("afterUpdate"); });
    FramePhases::Register(FramePhase::BeforeFixedStep, 0, [&] { trace.push_back("beforeFixed"); });
    FramePhases::Register(FramePhase::Animation, 0, [&] { trace.push_back("animation"); });
    FramePhases::Register(FramePhase::ContactsAndTriggers, 0, [&] { trace.push_back("contacts"); });
    FramePhases::Register(FramePhase::LateUpdate, 0, [&] { trace.push_back("late"); });
    FramePhases::Register(FramePhase::Render, 0, [&] { trace.push_back("render"); });
    FramePhases::Register(FramePhase::AfterFixedStep, 0, [&] { trace.push_back("afterFixed"); });

    engine::Time::SetFrameDuration(0.02);  // exactly one fixed step
    engine::Engine::Frame();
    // The first four names belong to the fixed step and appear once each because the frame lasts
    // exactly one such step.
    const std::vector<std::string> expected{"beforeFixed", "physics",  "contacts",  "afterFixed", "update-1", "update5",
                                            "update5b",    "animation", "afterUpdate", "late",     "render",  "frameEnd"};
    EXPECT_EQ(trace, expected);
}

TEST_F(FramePhasesTest, UnregisteringDuringARunSkipsTheOtherAndResetForgetsAll) {
    int second = 0;
    FramePhases::Handle other = 0;
    // Captures the handle by reference, since it is only assigned on the next line. At run time
    // this callback, with order 0, removes the one with order 1 before its turn.
    FramePhases::Register(FramePhase::Update, 0, [&] { FramePhases::Unregister(other); });
    other = FramePhases::Register(FramePhase::Update, 1, [&] { ++second; });
    FramePhases::Run(FramePhase::Update);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(FramePhases::Count(FramePhase::Update), 1u);
    FramePhases::Unregister(12345);  // unknown: harmless

    engine::Engine::ResetAll();
    EXPECT_EQ(FramePhases::Count(FramePhase::Update), 0u);
}

}  // namespace
