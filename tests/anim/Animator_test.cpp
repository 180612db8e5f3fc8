/*
 * Runs an animator frame by frame on the fixture's small controller and checks the state of its
 * layers, the parameters that survive and the clip events that arrive. Tests set parameters and
 * then run frames of 1/60 s, so 30 frames are half a second. The arm serves as a clock: Pose moves
 * its x from 0 to 1 in one second. The fixture's model, arm and log follow the object made last,
 * so a second MakeAnimated call redirects them.
 */
#include "anim/AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {

using engine::Animator;

class AnimatorTest : public AnimFixture {};

struct TriggerRow {
    const char* what;
    std::vector<std::string> triggers;
    bool flag;
    const char* state;
    std::vector<std::pair<std::string, bool>> after;  // trigger values after the frame
};

class AnimatorTriggers : public AnimatorTest, public ::testing::WithParamInterface<TriggerRow> {};

TEST_P(AnimatorTriggers, AreConsumedOnlyByTheTransitionThatFires) {
    const auto& row = GetParam();
    Animator* a = MakeAnimated();
    a->SetBool("Flag", row.flag);
    for (const auto& t : row.triggers) a->SetTrigger(t);
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, row.state);
    // GetBool reads triggers as well as bools, which shows whether one is still waiting.
    for (const auto& [name, value] : row.after) EXPECT_EQ(a->GetBool(name), value) << name;
}

// In the fourth row "Other" is set first, but Idle lists its "Go" transition first and that order
// decides. In the last row the Action layer consumes "Act" while layer 0 stays in Idle.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnimatorTriggers,
    ::testing::Values(TriggerRow{"fired", {"Go"}, false, "Clip", {{"Go", false}}},
                      TriggerRow{"condition unmet: kept", {"Other"}, false, "Idle", {{"Other", true}}},
                      TriggerRow{"with the bool: consumed", {"Other"}, true, "Once", {{"Other", false}}},
                      TriggerRow{"first listed wins, other kept", {"Other", "Go"}, true, "Clip", {{"Go", false}, {"Other", true}}},
                      TriggerRow{"another layer's trigger", {"Act"}, false, "Idle", {{"Act", false}}}));

TEST_F(AnimatorTest, KeptTriggerFiresLaterUnlessReset) {
    Animator* a = MakeAnimated();
    a->SetTrigger("Other");
    // Several frames pass to show that an unused trigger isn't dropped at the end of a frame.
    Frames(3);
    a->SetBool("Flag", true);
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Once");

    Animator* b = MakeAnimated();
    b->SetTrigger("Other");
    Frames(1);
    b->ResetTrigger("Other");
    b->SetBool("Flag", true);
    Frames(1);
    EXPECT_EQ(b->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

TEST_F(AnimatorTest, ExitTimeLeavesANonLoopingStateWhenItsClipHasPlayed) {
    Animator* a = MakeAnimated();
    a->SetBool("Flag", true);
    a->SetTrigger("Other");
    Frames(1);  // enters Once and plays its first slice
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Once");
    // FramesFor(0.5) is 30, so this runs 28 frames, 29 with the entering one: 0.483 s of 0.5 s, or
    // about 0.97 of the clip. The two frames after it carry the state past its end.
    Frames(FramesFor(0.5) - 2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Once");
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    Frames(2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The start and end events came once each, in clip order.
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[0].first, "Begin");
    EXPECT_EQ(log->seen[1].first, "End");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotItsOwnTarget) {
    Animator* a = MakeAnimated();
    // None goes to Busy when Count is greater than 2, so 3 is the smallest value that works.
    a->SetInteger("Count", 3);
    Frames(1);
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "Busy");
    a->SetTrigger("Act");
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "Act");
    // IsName accepts the state's name with its layer in front.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Action.Act"));

    // Fired again while in its target it does not restart it; it waits, kept, for the next state.
    float before = a->GetCurrentAnimatorStateInfo(1).normalizedTime;
    a->SetTrigger("Act");
    Frames(1);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(1).normalizedTime, before);
    EXPECT_TRUE(a->GetBool("Act"));
    // With Count at 0 the way from None to Busy is shut, so only the waiting trigger can lead out
    // of None.
    a->SetInteger("Count", 0);
    // About 34 frames have then passed since Act was first entered, or 0.57 s: enough to finish
    // one run of 0.5 s, too few to finish a second.
    Frames(FramesFor(0.5) + 2);  // Act ends, None is entered and left again at once
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "Act");
    EXPECT_FALSE(a->GetBool("Act"));
}

TEST_F(AnimatorTest, EventAtTwoFifthsOfAOneSecondClipAtSpeedTwoComesAfterAFifthOfASecondOncePerLoop) {
    Animator* a = MakeAnimated();
    a->SetFloat("Speed", 2);
    a->SetTrigger("Go");
    Frames(1);  // the state is entered in this frame's animation step
    // The entering frame already plays a slice of the clip, so the state's time counts from the
    // start of that frame.
    const double entered = engine::Time::time() - engine::Time::deltaTime();
    // With the entering frame this makes 60 frames, one second, which is two passes of the clip at
    // double speed.
    Frames(FramesFor(1.0) - 1);
    ASSERT_EQ(log->seen.size(), 2u);
    const double frame = 1.0 / 60.0;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(log->seen[static_cast<std::size_t>(pass)].first, "Hit");
        double at = log->seen[static_cast<std::size_t>(pass)].second - entered;
        // The event at 0.4 comes at 0.4 / 2 = 0.2 s, and a pass lasts 0.5 s, so the second one is
        // due at 0.7 s. It is sent in the first frame that reaches it, hence a window one frame
        // wide; the small tolerance absorbs rounding.
        EXPECT_GE(at, 0.2 + 0.5 * pass - 1e-6);
        EXPECT_LT(at, 0.2 + 0.5 * pass + frame);
    }
}

TEST_F(AnimatorTest, EventIsNotSentOnceItsStateWasLeftEarly) {
    Animator* a = MakeAnimated();
    a->SetFloat("Speed", 2);
    a->SetTrigger("Go");
    Frames(5);  // 0.17 of the clip: before the event at 0.4
    a->SetBool("Leave", true);
    // Had the state stayed active, this second would have carried it past the event.
    Frames(FramesFor(1.0));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_TRUE(log->seen.empty());
}

TEST_F(AnimatorTest, EventReceiverThatLeavesTheStateStopsTheRestOfThePass) {
    // The first event's receiver switches the animator off: no later event comes.
    Animator* a = MakeAnimated();
    struct Stopper : engine::Component, engine::IAnimationEventReceiver {
        void OnAnimationEvent(const std::string&) override { gameObject()->GetComponent<Animator>()->setEnabled(false); }
    };
    // Added after the log, so the log has its entry for "Begin" before the animator is switched
    // off.
    model->AddComponent<Stopper>();
    a->SetBool("Flag", true);
    a->SetTrigger("Other");
    Frames(1);
    // "Begin" reached the log (created first) and the stopper; "End" never came.
    Frames(FramesFor(1.0));
    // A full second is twice the clip's length, so "End" at 0.5 s had ample time to arrive.
    ASSERT_EQ(log->seen.size(), 1u);
    EXPECT_EQ(log->seen[0].first, "Begin");
}

struct OverrideRow {
    const char* controller;
    const char* poseClip;  // what plays where the controller names "Pose"
    const char* beatClip;  // and "Beat"
    float armX;            // the arm after one frame in Idle
};

class AnimatorOverrides : public AnimatorTest, public ::testing::WithParamInterface<OverrideRow> {};

TEST_P(AnimatorOverrides, ReplaceClipsByNameOverTheirBase) {
    const auto& row = GetParam();
    auto c = engine::AnimationLibrary::Controller(row.controller);
    // The controller is dereferenced next, so a missing one must end the test here.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ResolveClip("Pose")->name(), row.poseClip);
    EXPECT_EQ(c->ResolveClip("Beat")->name(), row.beatClip);
    MakeAnimated(row.controller);
    Frames(1);
    EXPECT_NEAR(arm->localPosition().x, row.armX, 1e-3f);
}

const float kFrame = 1.0f / 60.0f;
// Sets stack: TestOuter takes "Alt" for Pose from TestInner and adds "Alt2" for Beat, while
// TestOuterAgain replaces Pose once more and the outermost entry wins. Alt runs from 5 to 7 in two
// seconds, so one frame gives 5 + 1/60; Alt2 holds 9 throughout. The tolerance of 0.001 is well
// below one frame's step of 0.017.
INSTANTIATE_TEST_SUITE_P(Rows, AnimatorOverrides,
                         ::testing::Values(OverrideRow{"Test", "Pose", "Beat", kFrame},
                                           OverrideRow{"TestInner", "Alt", "Beat", 5 + kFrame},
                                           OverrideRow{"TestOuter", "Alt", "Alt2", 5 + kFrame},
                                           OverrideRow{"TestOuterAgain", "Alt2", "Beat", 9}));

TEST_F(AnimatorTest, OverrideOfThePlayingMachineKeepsStatesAndValuesAnotherMachineStartsAfresh) {
    Animator* a = MakeAnimated();
    a->SetTrigger("Go");
    a->SetInteger("Count", 3);
    Frames(1);
    // TestInner only replaces clips of Test, so the machine stays the same and its state and
    // values carry over.
    a->setRuntimeAnimatorController(engine::AnimationLibrary::Controller("TestInner"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Clip");
    EXPECT_EQ(a->GetInteger("Count"), 3);

    // A controller without layers is a different machine; passing through it discards the old
    // values, so Test begins again in Idle with Count at 0.
    auto other = std::make_shared<engine::AnimatorController>("Empty");
    a->setRuntimeAnimatorController(other);
    EXPECT_EQ(a->layerCount(), 0);
    a->setRuntimeAnimatorController(engine::AnimationLibrary::Controller("Test"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(a->GetInteger("Count"), 0);
}

TEST_F(AnimatorTest, BoneUnderAnInsertedNodeKeepsItsAnimationAndTheNodeKeepsItsPose) {
    Animator* a = MakeAnimated();
    Frames(1);
    auto* node = engine::GameObject::Create("Inserted")->transform();
    node->SetParent(model->transform(), false);
    node->setLocalEulerAngles(engine::Vector3(20, 0, 0));
    arm->SetParent(node, true);
    a->Rebind();  // a fresh search by name finds it too
    // With the first frame this makes 30, so x at 0.5 also shows that neither the move nor Rebind
    // restarted the clip.
    Frames(29);
    EXPECT_NEAR(arm->localPosition().x, 0.5f, 1e-3f);  // Pose's x is its clip time
    // No clip names a bone "Inserted", so the node's own rotation must remain.
    EXPECT_NEAR(node->localEulerAngles().x, 20.0f, 1e-3f);
}

struct ToggleRow {
    const char* what;
    bool wholeObject;
    bool startsAfresh;
};

class AnimatorToggle : public AnimatorTest, public ::testing::WithParamInterface<ToggleRow> {};

TEST_P(AnimatorToggle, ReactivatedObjectStartsFromDefaultsComponentToggleKeepsAll) {
    Animator* a = MakeAnimated();
    a->SetTrigger("Go");
    // Flag and Count get values other than their defaults, so a reset is visible; Flag doesn't
    // move the Clip state, which leaves on "Leave".
    a->SetBool("Flag", true);
    a->SetInteger("Count", 3);
    Frames(1);
    if (GetParam().wholeObject) {
        model->SetActive(false);
        Frames(1);
        model->SetActive(true);
    } else {
        a->setEnabled(false);
        Frames(1);
        a->setEnabled(true);
    }
    // No frame runs after switching back on, so the reset must already show when the object
    // becomes active.
    bool fresh = GetParam().startsAfresh;
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, fresh ? "Idle" : "Clip");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, fresh ? "None" : "Busy");
    EXPECT_EQ(a->GetBool("Flag"), !fresh);
    EXPECT_EQ(a->GetInteger("Count"), fresh ? 0 : 3);
    // Starting afresh means the controller's default of 1 for Speed, not zero.
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Rows, AnimatorToggle,
                         ::testing::Values(ToggleRow{"object re-activated", true, true},
                                           ToggleRow{"component re-enabled", false, false}));

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndUnknownParametersDoNothing) {
    Animator* a = MakeAnimated();
    a->SetFloat("NoSuch", 3);
    a->SetBool("Speed", true);  // wrong kind
    a->SetTrigger("Flag");      // a bool is no trigger
    // Reading an unknown float gives 0, while a set call of the wrong kind leaves the existing
    // value alone.
    EXPECT_FLOAT_EQ(a->GetFloat("NoSuch"), 0.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
    EXPECT_FALSE(a->GetBool("Flag"));
    Frames(6);
    a->setEnabled(false);
    float x = arm->localPosition().x;
    Frames(6);
    EXPECT_FLOAT_EQ(arm->localPosition().x, x);
    // Pose is one second long and x equals its elapsed time, so x and the normalized time are the
    // same number, about 0.1 after six frames.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, x);
}

}  // namespace
}  // namespace qel::test
