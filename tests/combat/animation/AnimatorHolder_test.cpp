/*
 * Checks the holder through which a unit reaches its animator. It finds the animator and events
 * handler below itself, answers waits for a state from one shared poll, and fires triggers,
 * swapping a clip in through an override controller when a skill has no trigger of its own. It
 * also carries the attack speed over a reactivation, and the controller over to a new animator.
 * Tests step whole frames at 60 a second, so that polls and clip events fall on known frames.
 */
#include "combat/animation/AnimatorHolder.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

using engine::Animator;

// A unit as the templates build it: the holder on the unit, the animator and its events
// handler on a model child, bones under the model, the personage controller.
class AnimatorHolderTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        unit = engine::GameObject::Create("Unit");
        model = engine::GameObject::Create("Model", unit->transform());
        for (const char* bone : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"})
            engine::GameObject::Create(bone, model->transform());
        handler = model->AddComponent<AnimationEventsHandler>();
        animator = model->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(engine::AnimationLibrary::Controller("Personage"));
        // The holder comes last, when the animator and handler it looks for already exist below
        // it.
        holder = unit->AddComponent<AnimatorHolder>();
    }
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    engine::GameObject* unit = nullptr;
    engine::GameObject* model = nullptr;
    AnimationEventsHandler* handler = nullptr;
    Animator* animator = nullptr;
    AnimatorHolder* holder = nullptr;
};

TEST_F(AnimatorHolderTest, FindsTheAnimatorBelowItAndTheHandlerBesideIt) {
    // Switched off before the holder is first asked, so the search itself has to include inactive
    // objects.
    model->SetActive(false);
    EXPECT_EQ(holder->Animator(), animator);  // inactive ones too
    model->SetActive(true);
    EXPECT_EQ(holder->AnimationEventHandler(), handler);
    // There is nothing to return until a test fills the optional additionalAnimations.
    EXPECT_EQ(holder->AdditionalAnimations(), nullptr);
}

// Both states are already showing, so only the poll interval holds the answers back: nothing after
// 11 frames, both on the 12th. The routine count rises by one for two waits and falls back once
// the list is empty, so an idle holder costs no routine.
TEST_F(AnimatorHolderTest, TwoWaitsShareOnePollAnsweredInOrderNoSoonerThanAFifthOfASecond) {
    std::vector<std::string> calls;
    std::size_t routines = engine::Engine::RoutineCount();
    holder->WaitForState("None", 1, [&] { calls.push_back("first"); });
    holder->WaitForState("Idle", 0, [&] { calls.push_back("second"); });
    EXPECT_EQ(engine::Engine::RoutineCount(), routines + 1);
    engine::Engine::RunFrames(FramesFor(0.2) - 1);
    EXPECT_TRUE(calls.empty());
    engine::Engine::RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(holder->PendingWaitCount(), 0u);
    EXPECT_EQ(engine::Engine::RoutineCount(), routines);
}

TEST_F(AnimatorHolderTest, WaitIsAnsweredInTheFirstPollThatShowsItsState) {
    int called = 0;
    holder->WaitForState("Victory", 0, [&] { ++called; });
    // Unanswered waits must survive polls that do not find their state.
    engine::Engine::RunFrames(FramesFor(0.5));
    EXPECT_EQ(called, 0);
    animator->SetBool("Victory", true);
    // 12 frames always contain one poll, wherever in the interval the state changed. The count of
    // 1 also shows that a wait is dropped once answered.
    engine::Engine::RunFrames(FramesFor(0.2));
    EXPECT_EQ(called, 1);
    // A cleared list calls nothing.
    holder->WaitForState("Victory", 0, [&] { ++called; });
    holder->ClearWaitForStatesList();
    engine::Engine::RunFrames(FramesFor(0.5));
    EXPECT_EQ(called, 1);
}

// The poll must settle which waits are ready before it calls any of them. If it walked the live
// list, the clear inside the first callback would lose the second wait or break the loop.
TEST_F(AnimatorHolderTest, CallbackThatClearsTheListStillLetsTheOtherReadyWaitRun) {
    std::vector<int> calls;
    holder->WaitForState("Idle", 0, [&] {
        calls.push_back(1);
        holder->ClearWaitForStatesList();
    });
    holder->WaitForState("None", 1, [&] { calls.push_back(2); });
    engine::Engine::RunFrames(FramesFor(0.2));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(AnimatorHolderTest, PollStoppedByDeactivationStartsAgainWithTheNextWait) {
    int called = 0;
    holder->WaitForState("Idle", 0, [&] { ++called; });
    // Deactivation ends the routine but leaves the first wait in the list. The next wait has to
    // notice that no poll is running; taking a filled list as proof of one would leave both
    // unanswered.
    unit->SetActive(false);
    unit->SetActive(true);
    holder->WaitForState("Idle", 0, [&] { ++called; });
    engine::Engine::RunFrames(FramesFor(0.2));
    EXPECT_EQ(called, 2);
}

// One request and what it should lead to. The flag withClipSet decides whether the holder has
// clips to swap in, and overrideMade whether an override controller should exist afterwards.
struct TriggerRow {
    const char* animationName;
    bool withClipSet;
    const char* firedState;      // layer 1 after the trigger
    bool overrideMade;
};

class AnimatorHolderTriggers : public AnimatorHolderTest, public ::testing::WithParamInterface<TriggerRow> {};

TEST_P(AnimatorHolderTriggers, OwnTriggerElseReplacedClipElseDefault) {
    const auto& row = GetParam();
    if (row.withClipSet) {
        holder->additionalAnimations.emplace();
        holder->additionalAnimations->AddClipSet("PersonageSpells");
    }
    holder->SetTriggerWithReplaceMechanic(row.animationName, "SkillCast", "ReplacableSkill", "DefaultSkillAnimation",
                                          row.animationName);
    // The trigger is taken up by the animator on its next frame, so the state can only be read
    // after one.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, row.firedState);
    auto* extra = holder->additionalAnimations ? &*holder->additionalAnimations : nullptr;
    // Without a clip set there is no extra data at all, which counts as no override.
    EXPECT_EQ(extra && extra->newAnimatorOverrideController, row.overrideMade);
    if (row.overrideMade) {
        // The state keeps its name when a clip is swapped; the replacement shows only in what the
        // default clip's name resolves to.
        EXPECT_EQ(animator->runtimeAnimatorController()->ResolveClip("DefaultSkillAnimation")->name(), row.animationName);
    }
}

// A trigger of the same name wins even when clips are available. HealCast has none, so its clip
// replaces the default one and the replaceable state plays. Without the clip set, or with a name
// that neither knows, the default trigger SkillCast fires.
INSTANTIATE_TEST_SUITE_P(Rows, AnimatorHolderTriggers,
                         ::testing::Values(TriggerRow{"JumpAttack", true, "JumpAttack", false},
                                           TriggerRow{"HealCast", true, "ReplacableSkill", true},
                                           TriggerRow{"HealCast", false, "SkillCast", false},
                                           TriggerRow{"NoSuchAnimation", true, "SkillCast", false}));

TEST_F(AnimatorHolderTest, ReplacedSkillClipSendsItsHitAtItsOwnTimeAndSpeed) {
    holder->additionalAnimations.emplace();
    holder->additionalAnimations->AddClipSet("PersonageSpells");
    std::vector<double> hits;
    handler->OnEvent.Add(engine::HandlerKey(this), [&](const std::string& name) {
        // Times are read from the engine clock and later compared with 0.3 directly, so no frame
        // may run before the trigger is set.
        if (name == "Hit") hits.push_back(engine::Time::time());
    });
    // Set before the swap on purpose: changing the controller must not put the speed back to its
    // default.
    animator->SetFloat("CastSpeed", 2);
    holder->SetTriggerWithReplaceMechanic("HealCast", "SkillCast", "ReplacableSkill", "DefaultSkillAnimation", "HealCast");
    engine::Engine::RunFrames(FramesFor(1.0));
    // HealCast's "Hit" sits at 0.6 of 1.2 s; at cast speed 2 it comes 0.3 s in, once.
    ASSERT_EQ(hits.size(), 1u);
    // The event can only be seen on a frame, so one and a half frames of error are allowed.
    EXPECT_NEAR(hits[0], 0.3, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(animator->GetFloat("CastSpeed"), 2.0f);  // the swap kept the values
    // At double speed the 1.2 s clip lasts 0.6 s, so after a second the layer is empty again.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "None");
}

// The animator already runs on an override set here. A further replacement has to build on that
// set and not on the plain controller below it, or SkillCast would fall back to its own clip.
TEST_F(AnimatorHolderTest, FurtherReplacementOverAnOverrideSetKeepsItsEarlierOnes) {
    auto base = std::make_shared<engine::AnimatorOverrideController>("Earlier", engine::AnimationLibrary::Controller("Personage"));
    base->Set("SkillCast", engine::AnimationLibrary::Clip("HealCast"));
    animator->setRuntimeAnimatorController(base);
    holder->additionalAnimations.emplace();
    ASSERT_TRUE(holder->AdditionalAnimations()->ReplaceAnimation("DefaultSkillAnimation", engine::AnimationLibrary::Clip("Throw")));
    const auto& now = animator->runtimeAnimatorController();
    EXPECT_EQ(now->ResolveClip("SkillCast")->name(), "HealCast");
    EXPECT_EQ(now->ResolveClip("DefaultSkillAnimation")->name(), "Throw");
    // A second replacement of one name overwrites the first.
    holder->AdditionalAnimations()->ReplaceAnimation("DefaultSkillAnimation", engine::AnimationLibrary::Clip("HealCast"));
    EXPECT_EQ(animator->runtimeAnimatorController()->ResolveClip("DefaultSkillAnimation")->name(), "HealCast");
}

TEST_F(AnimatorHolderTest, RememberedAttackSpeedSurvivesReactivationOfTheAnimatorObject) {
    // The result is dropped: the call makes the holder look up its handler, which sits on the
    // model, before that object is switched off.
    holder->AnimationEventHandler();
    holder->SetAttackSpeed(1.5f);
    animator->SetFloat("CastSpeed", 3);
    // Switching the object off and on puts the animator's parameters back to their defaults, as
    // the cast speed shows, so the holder must set its remembered attack speed again.
    model->SetActive(false);
    engine::Engine::RunFrames(1);
    model->SetActive(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("CastSpeed"), 1.0f);  // not remembered: back to its default
}

TEST_F(AnimatorHolderTest, NewAnimatorGetsTheLastControllerAndTheHandlerResetIsAnnounced) {
    // Set through the holder, not on the animator, so that the holder knows which controller to
    // give to a later animator.
    holder->SetAnimatorControllerController(engine::AnimationLibrary::Controller("Personage"));
    holder->AnimationEventHandler();
    int heard = 0;
    handler->OnEvent.Add(engine::HandlerKey(this), [&](const std::string&) { ++heard; });
    int resets = 0;
    holder->OnEventHandlerReset.Add(engine::HandlerKey(this), [&] { ++resets; });

    auto* other = engine::GameObject::Create("Other", unit->transform());
    auto* otherHandler = other->AddComponent<AnimationEventsHandler>();
    auto* otherAnimator = other->AddComponent<Animator>();
    AnimatorHolder::CopyAnimatorParameters(animator, otherAnimator);  // nothing to copy into yet: harmless
    // Replacing the animator clears the old handler's subscribers and announces the reset once.
    // Code that listens for animation events must subscribe again on the new handler at that
    // point.
    holder->UpdateAnimator(otherAnimator, otherHandler);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(holder->Animator(), otherAnimator);
    EXPECT_EQ(otherAnimator->runtimeAnimatorController(), animator->runtimeAnimatorController());
    handler->SendAnimationEvent("Hit");  // the old handler lost its subscribers
    EXPECT_EQ(heard, 0);

    animator->SetBool("Victory", true);
    animator->SetFloat("MoveSpeed", 0.5f);
    animator->SetTrigger("Death");
    // Bools and floats are copied, triggers are not: a copied Death would make the new animator
    // play it a second time.
    AnimatorHolder::CopyAnimatorParameters(animator, otherAnimator);
    EXPECT_TRUE(otherAnimator->GetBool("Victory"));
    EXPECT_FLOAT_EQ(otherAnimator->GetFloat("MoveSpeed"), 0.5f);
    EXPECT_FALSE(otherAnimator->GetBool("Death"));
    // Works on the animator the holder has now, which is the new one.
    holder->ResetAnimatorParameters();
    EXPECT_FALSE(otherAnimator->GetBool("Victory"));
}

// The first question fills the cache, and a later controller does not refresh it: SkillCast is
// still reported although the new controller is empty. The answer therefore describes the first
// controller, not the current one.
TEST_F(AnimatorHolderTest, ParameterCacheIsReadOnceFromTheFirstAnimator) {
    EXPECT_TRUE(holder->HasParameter("SkillCast"));
    EXPECT_FALSE(holder->HasParameter("Attack"));  // units have it, personages do not
    animator->setRuntimeAnimatorController(std::make_shared<engine::AnimatorController>("Empty"));
    EXPECT_TRUE(holder->HasParameter("SkillCast"));
}

// Half a second is far more than a transition needs to begin, so both layers still showing their
// start states means the flag drives neither.
TEST_F(AnimatorHolderTest, IsActionNeverMovesTheActionLayer) {
    animator->SetBool("IsAction", true);
    engine::Engine::RunFrames(FramesFor(0.5));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "None");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

}  // namespace
}  // namespace qel::test
