/*
 * Follows a grenade throw from the choice of mode to the end of the turn. SetMode puts a shell in
 * the hand and activates the sling; OnThrow starts the action and releases the shell, at once or
 * on the throwing clip's cue; the explosion deals damage through OnExplodeSomeone. The action then
 * ends, which starts the slot's cooldown and closes the turn. While an action runs the mode cannot
 * change, and being knocked over must not lose a pending release. The sling and the trench
 * movement are shared by the whole battle, so the tests check them along with the personage.
 */
#include "battle/BattleFlowSupport.h"
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/movement/TrenchMoveManager.h"
#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Base fixture for throws. Its battle runs without the personage's animation controller, so a
// shell leaves the hand as soon as OnThrow is called.
class Throws : public BattleTest {
protected:
    // A battle of one a side with the player's grenadier acting and ground under it.
    InGamePersonage* StartWithPlayerActing() {
        auto* ground = engine::GameObject::Create("Ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({200, 1, 200});
        LevelsManager::setCurrentLevel(0);  // only the player's team acts
        Start(1, 1);
        EXPECT_TRUE(RunUntilTurns(1));
        return Actor();
    }
};

TEST_F(Throws, ATurnStartsInThrowModeWithTheBaseShellInHandAndTheSlingActive) {
    auto* p = StartWithPlayerActing();
    EXPECT_EQ(p->Modes()->CurrentMode, PersonageActionModeType::ThrowAbility);
    ASSERT_NE(p->ThrowManager()->CurrentShell(), nullptr);
    EXPECT_EQ(p->ThrowManager()->CurrentAbilityID, kGrenade);
    EXPECT_EQ(p->ThrowManager()->CurrentShell()->transform()->parent(), p->ThrowManager()->shellHand.get());
    EXPECT_TRUE(InGameManager::SlingshotController()->IsActive());
    EXPECT_EQ(InGameManager::SlingshotController()->Personage(), p);
}

TEST_F(Throws, MoveModeDropsTheShellAndComingBackMakesANewOne) {
    auto* p = StartWithPlayerActing();
    // An engine reference turns false once its object is destroyed, which a plain pointer could
    // not show.
    engine::Ref<Shell> first = p->ThrowManager()->CurrentShell();
    p->Modes()->SetMode(PersonageActionModeType::Move);
    EXPECT_EQ(p->ThrowManager()->CurrentShell(), nullptr);
    EXPECT_FALSE(InGameManager::SlingshotController()->IsActive());
    EXPECT_EQ(TrenchMoveManager::CurrentUser(), p->MoveComponent());
    // The manager forgets the shell at once, but the object itself goes away only when a frame has
    // run.
    engine::Engine::Frame();
    EXPECT_FALSE(first);  // released, not left in the hand

    p->Modes()->SetMode(PersonageActionModeType::ThrowAbility);
    // Movement must let go of the personage here, or a click could be taken as both a walk and a
    // throw.
    EXPECT_EQ(TrenchMoveManager::CurrentUser(), nullptr);
    ASSERT_NE(p->ThrowManager()->CurrentShell(), nullptr);
    EXPECT_TRUE(InGameManager::SlingshotController()->IsActive());
}

TEST_F(Throws, NoSwitchHappensMidAction) {
    auto* p = StartWithPlayerActing();
    auto* modes = p->Modes();
    std::vector<bool> actions;
    modes->OnActionEvent.Add(this, [&](bool on) { actions.push_back(on); });
    modes->OnAction();
    modes->OnAction();  // logged, ignored
    // Both requests are refused because the action is still running. Even None, which would merely
    // clear the mode, has to wait.
    modes->SetMode(PersonageActionModeType::Move);
    modes->SetMode(PersonageActionModeType::None);
    EXPECT_EQ(modes->CurrentMode, PersonageActionModeType::ThrowAbility);
    modes->OnEndAction();
    modes->OnEndAction();
    modes->SetMode(PersonageActionModeType::Move);
    EXPECT_EQ(modes->CurrentMode, PersonageActionModeType::Move);
    // Two starts and two ends give a single pair of events, so listeners need not guard against
    // repeats.
    EXPECT_EQ(actions, (std::vector<bool>{true, false}));
}

struct DamageRow {
    int slot;
    bool mainShell;
    float factor;
    float damage;  // power 2 x the ability's damage (10 / 4, or 20 / 6) x factor
};

class ShellDamage : public Throws, public ::testing::WithParamInterface<DamageRow> {};

// Calls the damage handler directly with a chosen factor, so no flight or blast distance can blur
// the numbers.
TEST_P(ShellDamage, IsPowerTimesTheAbilitysDamageTimesTheHitsFactor) {
    const auto row = GetParam();
    auto* p = StartWithPlayerActing();
    p->Modes()->SetMode(PersonageActionModeType::ThrowAbility, row.slot);
    auto* shell = p->ThrowManager()->CurrentShell();
    ASSERT_NE(shell, nullptr);
    // The flag selects which of the ability's two damage values applies: the main shell's or the
    // smaller one.
    shell->IsMainShell = row.mainShell;
    auto* target = Team(1)[0]->Health();
    const float before = target->CurrentHealth();
    auto* body = Team(1)[0]->gameObject()->AddComponent<MayExplode>();
    auto* rock = engine::GameObject::Create("Rock")->AddComponent<MayExplode>();  // no health: skipped
    // A blast can list objects without health or already gone, so the rock and the null entry must
    // be passed over without stopping the damage to the body.
    p->ThrowManager()->OnExplodeSomeone(shell, {{body, row.factor}, {rock, 1.0f}, {nullptr, 1.0f}});
    EXPECT_NEAR(before - target->CurrentHealth(), row.damage, 1e-4);
}

// Slot 0 gives 2 x 10 = 20 for the main shell and 2 x 4 = 8 otherwise; a factor of 0.4 turns 20
// into 8. Slot 1 gives 2 x 20 x 0.7 = 28, and 2 x 6 = 12 for the smaller damage.
INSTANTIATE_TEST_SUITE_P(Rows, ShellDamage,
                         ::testing::Values(DamageRow{0, true, 1.0f, 20}, DamageRow{0, false, 1.0f, 8},
                                           DamageRow{0, true, 0.4f, 8}, DamageRow{1, true, 0.7f, 28},
                                           DamageRow{1, false, 1.0f, 12}));

TEST_F(Throws, AThrowFliesExplodesStartsTheSlotsCooldownAndEndsTheTurn) {
    auto* p = StartWithPlayerActing();
    p->Modes()->SetMode(PersonageActionModeType::ThrowAbility, 1);
    auto* shell = dynamic_cast<DefaultShell*>(p->ThrowManager()->CurrentShell());
    ASSERT_NE(shell, nullptr);
    auto* target = Team(1)[0]->Health();
    Team(1)[0]->gameObject()->AddComponent<engine::BoxCollider>();
    Team(1)[0]->gameObject()->AddComponent<MayExplode>();
    Team(1)[0]->transform()->setPosition({0, 0.5f, 3});
    auto* blast = engine::GameObject::Create("Blast", shell->transform())->AddComponent<Explosion>();
    // A radius of 50 reaches the target wherever the shell comes down, and a force of 0 keeps the
    // blast from pushing anything about.
    blast->radius = 50;
    blast->force = 0;
    shell->explosion = blast;
    int ends = 0;
    turns->OnTurnEnd.Add(this, [&](InGamePersonage*) { ++ends; });
    ThrowParameters launch;
    // Up and forward at 45 degrees, towards the target 3 units ahead.
    launch.Direction = glm::normalize(engine::Vector3(0, 1, 1));
    launch.Force = 6;
    p->ThrowManager()->OnThrow(launch);
    EXPECT_TRUE(p->Modes()->IsActionNow);
    EXPECT_TRUE(shell->IsThrowed());
    EXPECT_EQ(shell->transform()->parent(), nullptr);
    // The turn's clock is held while the shell flies, so the turn cannot run out before the
    // explosion.
    EXPECT_TRUE(turns->IsPaused());
    // A turn's end asked for mid-throw leaves the mode alone.
    p->OnEndTurn();
    EXPECT_EQ(p->Modes()->CurrentMode, PersonageActionModeType::ThrowAbility);

    ASSERT_TRUE(RunUntil([&] { return ends > 0; }, 8));
    EXPECT_TRUE(shell->IsCompleted());
    // Power 2 times the slot's damage of 20 takes 40 from 100 and leaves 60.
    EXPECT_NEAR(target->CurrentHealth(), 100 - 2 * 20, 1e-3);
    EXPECT_FALSE(p->Modes()->IsActionNow);
    // Used in this turn, whose end already counted.
    EXPECT_EQ(p->Abilities()->GetAbilityByIndex(1)->CurrentCooldown, 1);
    // Only the slot that was thrown goes on cooldown; the base shell stays ready.
    EXPECT_EQ(p->Abilities()->GetAbilityByIndex(0)->CurrentCooldown, 0);
}

TEST_F(Throws, KnockedOverWhileAimingItCanAimAgainOnceUp) {
    auto* p = StartWithPlayerActing();
    auto* sling = InGameManager::SlingshotController();
    int backUp = 0;
    p->ThrowManager()->OnEndIterruptAction.Add(this, [&] { ++backUp; });
    // No launch has been made, so being knocked over merely blocks the sling's input. It must come
    // back afterwards, or the player could not finish the turn with a throw.
    p->ThrowManager()->OnInterrupt();
    EXPECT_FALSE(sling->IsEnableInput());
    p->ThrowManager()->OnEndInterrupt();
    EXPECT_TRUE(sling->IsEnableInput());
    EXPECT_EQ(backUp, 1);
    EXPECT_NE(p->ThrowManager()->CurrentShell(), nullptr);
}

// The cooldown given to the ability, and whether it is ready in each of the holder's later turns.
struct CooldownRow {
    int cooldown;
    std::vector<bool> usableOnLaterTurns;
};

class Cooldowns : public BattleTest, public ::testing::WithParamInterface<CooldownRow> {};

TEST_P(Cooldowns, CountTheHoldersOwnTurnEnds) {
    const auto row = GetParam();
    Start(1, 1);
    auto* p = Team(0)[0];
    auto* other = Team(1)[0];
    auto* ability = p->Abilities()->GetAbilityByIndex(1);
    ability->ComponentData.Cooldown = row.cooldown;
    // OnUseAbility works on the current slot, so the slot is selected first.
    p->Abilities()->currentAbility = 1;
    p->Abilities()->OnUseAbility();
    turns->OnTurnEnd.Invoke(p);  // the turn of the use
    std::vector<bool> usable;
    for (std::size_t i = 0; i < row.usableOnLaterTurns.size(); ++i) {
        turns->OnTurnEnd.Invoke(other);  // others' turns do not count
        // Sampled before the holder's own turn ends, which is when the player would want to use
        // the ability.
        usable.push_back(ability->CurrentCooldown == 0);
        turns->OnTurnEnd.Invoke(p);
    }
    EXPECT_EQ(usable, row.usableOnLaterTurns);
}

// With 2, the turn of the use leaves 1, so the next turn is blocked; its end leaves 0 and the turn
// after that is free. With 1 the ability is ready again on the very next turn, and with 3 two
// turns are blocked.
INSTANTIATE_TEST_SUITE_P(Rows, Cooldowns,
                         ::testing::Values(CooldownRow{1, {true, true}}, CooldownRow{2, {false, true}},
                                           CooldownRow{3, {false, false, true}}));

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// With the personage controller the shell waits for the throwing clip's cue; being knocked
// over in between must not lose the release.
class AnimatedThrows : public Throws {
protected:
    // The personage controller of the game's own assets, under the fixture data.
    static std::shared_ptr<const engine::RuntimeAnimatorController> PersonageController() {
        // The root is switched only while the controller loads. Setting it back matters, since
        // later loads in the test expect the fixture data.
        engine::Resources::ResetRoot();
        auto controller = engine::AnimationLibrary::Controller("Personage");
        engine::Resources::SetRoot(std::string(QEL_TEST_FIXTURES) + "/battle");
        return controller;
    }
};

TEST_F(AnimatedThrows, AReleasePendingWhenKnockedOverHappensOnceTheThrowPlaysAgain) {
    auto* p = StartWithPlayerActing();
    auto* go = p->gameObject();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(PersonageController());
    auto* events = go->AddComponent<AnimationEventsHandler>();
    go->AddComponent<AnimatorHolder>();
    // This thrower is added after the animator and the event handler, so that its start finds
    // them. It borrows the hand of the personage's own thrower to have a place for the shell.
    auto* thrower = go->AddComponent<PersonageThrowManager>();
    thrower->shellHand = p->ThrowManager()->shellHand;
    engine::Engine::Frame();  // its start hooks the clip events
    int ends = 0;
    // The first callback runs when the throw begins and the second when it is over. Counting the
    // second shows whether the throw was ended too early.
    thrower->PrepareToThrow(kGrenade, [&] { p->Modes()->OnAction(); }, [&] { ++ends; p->Modes()->OnEndAction(); });
    ThrowParameters launch;
    launch.Direction = {0, 1, 0};
    launch.Force = 4;
    thrower->OnThrow(launch);
    // With an animator present, OnThrow raises "Throw" and waits; the shell is still in the hand.
    ASSERT_TRUE(thrower->IsReleasePending());
    EXPECT_TRUE(animator->GetBool("Throw"));
    thrower->OnInterrupt();  // the animator goes off, "Throw" falls
    // Stands for the animator losing its state while it is off.
    animator->SetBool("Throw", false);
    thrower->OnEndInterrupt();
    // The release is still owed, so getting up must raise "Throw" again. Otherwise the clip would
    // not play and its cue would never come.
    EXPECT_TRUE(animator->GetBool("Throw"));
    ASSERT_TRUE(thrower->IsReleasePending());
    // The cue is sent by hand, so the test does not depend on the length of the clip.
    events->SendAnimationEvent("ThrowGrenade");
    EXPECT_FALSE(thrower->IsReleasePending());
    ASSERT_NE(thrower->CurrentShell(), nullptr);
    EXPECT_TRUE(thrower->CurrentShell()->IsThrowed());
    // The shell has been released but has not exploded, so the action is still open.
    EXPECT_EQ(ends, 0);
}

TEST_F(AnimatedThrows, DyingWithTheReleasePendingDropsTheShellAndEndsTheAction) {
    auto* p = StartWithPlayerActing();
    auto* go = p->gameObject();
    go->AddComponent<engine::Animator>()->setRuntimeAnimatorController(PersonageController());
    go->AddComponent<AnimationEventsHandler>();
    go->AddComponent<AnimatorHolder>();
    auto* thrower = go->AddComponent<PersonageThrowManager>();
    engine::Engine::Frame();
    thrower->PrepareToThrow(kGrenade, [&] { p->Modes()->OnAction(); }, [&] { p->Modes()->OnEndAction(); });
    engine::Ref<Shell> shell = thrower->CurrentShell();
    // Default launch values are enough, because this shell never leaves the hand.
    thrower->OnThrow(ThrowParameters{});
    ASSERT_TRUE(p->Modes()->IsActionNow);
    thrower->OnInterrupt();
    Kill(p);
    // The order matters: knocked over, then dead, then the end of the interruption. At this last
    // step a living thrower would play the throw again, while a dead one must give it up.
    thrower->OnEndInterrupt();
    EXPECT_FALSE(thrower->IsReleasePending());
    // An action left open here would block mode changes for good, since the dead personage has no
    // throw left to finish it.
    EXPECT_FALSE(p->Modes()->IsActionNow);
    EXPECT_EQ(thrower->CurrentShell(), nullptr);
    engine::Engine::Frame();
    EXPECT_FALSE(shell);
}

}  // namespace
}  // namespace qel::test
