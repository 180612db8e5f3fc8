/*
 * Covers the life of a single thrown shell: fuse, completion, removal, delayed collider and its
 * reaction to the bodies it hits. The grenade tests take the real template, while the two
 * table-driven ones assemble a bare Shell so that one setting can vary at a time. Most steps
 * switch gravity off and pass in contacts by hand, which makes the times exact; the last test
 * instead lets physics carry the grenade to the ground. Results are read from the fixture's
 * `report` and from the shell itself.
 */
#include "battle/ShellsSupport.h"
#include "battle/shells/DefaultShell.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using engine::Vector3;

class GrenadeTest : public ShellsTest {};

// Contacts come at about 0.3, 0.8 and 1.3 seconds, and the explosion is due at 2.3. A fuse
// restarted by the last contact would go off at 3.3 instead.
TEST_F(GrenadeTest, BouncingThreeTimesGoesOffOnceTwoSecondsAfterTheFirstContact) {
    auto* ground = Ground();
    auto* crate = Crate({1, 0, 0});
    auto* grenade = Make<DefaultShell>(ShellTemplates::kGrenade);
    ASSERT_NE(grenade, nullptr);
    Throw(grenade);
    grenade->RB()->setUseGravity(false);
    int hits = 0;
    // Counts how often a hit is announced: three contacts must give one call.
    grenade->OnHitSomethingAction.Add(this, [&](Shell*) { ++hits; });
    Run(0.3);
    const double first = engine::Time::time();
    grenade->OnCollisionEnter(Contact(ground));
    Run(0.5);
    grenade->OnCollisionEnter(Contact(ground));
    Run(0.5);
    grenade->OnCollisionEnter(Contact(crate->gameObject()));
    EXPECT_TRUE(grenade->IsActivated());
    EXPECT_EQ(hits, 1);
    // Runs to about 4.3 seconds, well past the fuse, so that a second explosion would be caught
    // too.
    Run(3);
    ASSERT_EQ(report.explosions.size(), 1u);
    EXPECT_NEAR(report.explodedAt.front() - first, 2.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(report.completions, 1);
    EXPECT_TRUE(grenade->IsCompleted());
    // The crate a metre off was in the blast.
    ASSERT_EQ(report.explosions.front().second.size(), 1u);
    EXPECT_EQ(report.explosions.front().second.front().first.get(), crate);
}

// There is no ground, so the grenade falls from y = 2 until the shell gives up by itself.
TEST_F(GrenadeTest, FallingOutOfTheLevelLogsAndCompletesOnce) {
    // Has to exist before the fall, so that the message is captured.
    engine::LogCapture log;
    auto* grenade = Make<DefaultShell>(ShellTemplates::kGrenade, {0, 2, 0});
    Throw(grenade);
    ASSERT_TRUE(RunUntil([&] { return report.completions > 0; }, 3));
    // The grenade stays around for a while after completing, so these extra frames would show a
    // repeated message or completion.
    Run(0.5);
    EXPECT_EQ(report.completions, 1);
    EXPECT_EQ(log.Count("FIX floor collisions!"), 1);
    EXPECT_TRUE(report.explosions.empty());
}

TEST_F(GrenadeTest, DestroyedInFlightCompletesOnce) {
    auto* grenade = Make<DefaultShell>(ShellTemplates::kGrenade);
    Throw(grenade);
    grenade->RB()->setUseGravity(false);
    int completeEvents = 0;
    grenade->OnCompleteAction.Add(this, [&](Shell*) { ++completeEvents; });
    // The object goes away without a hit or explosion, yet both the throw callback and the
    // completion event must still fire once, or whoever waits for the shell would wait forever.
    engine::Destroy(grenade->gameObject());
    Run(0.1);
    EXPECT_EQ(report.completions, 1);
    EXPECT_EQ(completeEvents, 1);
}

TEST_F(GrenadeTest, ACompletedShellIsGoneThreeSecondsLater) {
    auto* grenade = Make<DefaultShell>(ShellTemplates::kGrenade);
    // The ref turns false when the shell is destroyed, which the raw pointer could not tell.
    engine::Ref<Shell> ref(grenade);
    Throw(grenade);
    grenade->RB()->setUseGravity(false);
    grenade->OnComplete();
    // The checks at 2.9 and 3.1 seconds close in on the 3 second removal from both sides.
    Run(2.9);
    EXPECT_TRUE(ref);
    Run(0.2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(report.completions, 1);
}

// The first two fields are settings, the last two the expected collider state before and after the
// delay.
struct ColliderRow {
    bool enableOnStart;
    float delay;
    bool onAtStart;
    bool onAfterDelay;
};

class DelayedCollider : public ShellsTest, public ::testing::WithParamInterface<ColliderRow> {};

TEST_P(DelayedCollider, ComesOnAfterTheDelayUnlessItWasOnFromTheStart) {
    const auto row = GetParam();
    Shell* shell = nullptr;
    {
        engine::BuildScope scope;  // the template's values are set before it wakes
        auto* go = engine::GameObject::Create("Shell");
        go->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        shell = go->AddComponent<Shell>();
        shell->colliderEnableOnStart = row.enableOnStart;
        shell->delayedColliderTime = row.delay;
    }
    // One frame lets the shell start up; until it is thrown its body is kinematic and stays put.
    engine::Engine::Frame();
    EXPECT_TRUE(shell->RB()->isKinematic());
    EXPECT_EQ(shell->Collider()->enabled(), row.onAtStart);
    Throw(shell);
    EXPECT_FALSE(shell->RB()->isKinematic());
    // Looks 0.05 seconds before and after the delay: for 0.5 that is 0.45 and 0.55.
    Run(row.delay - 0.05);
    EXPECT_EQ(shell->Collider()->enabled(), row.onAtStart);
    Run(0.1);
    EXPECT_EQ(shell->Collider()->enabled(), row.onAfterDelay);
}

// The last row is on throughout, so its delay must make no difference.
INSTANTIATE_TEST_SUITE_P(Rows, DelayedCollider,
                         ::testing::Values(ColliderRow{false, 0.5f, false, true}, ColliderRow{false, 1.2f, false, true},
                                           ColliderRow{true, 0.5f, true, true}));

struct InteractionRow {
    const char* name;
    EnemyInteraction kind;
    float delay;        // left of the enemy interaction delay at the contact
    float multiplier;   // the body's hitInteractionMultiplier
    const char* layer;  // the body's layer
    // The shell arrives at 10, so 10 means untouched and 3 means slowed to three tenths.
    float speedAfter;   // of 10
    bool stuck;
};

class Interaction : public ShellsTest, public ::testing::WithParamInterface<InteractionRow> {};

TEST_P(Interaction, ActsOnlyOnReactiveBodiesOfTheTwoLayersOnceTheDelayIsOver) {
    const auto row = GetParam();
    auto* body = Crate({0, 0, 3}, engine::LayerMask::NameToLayer(row.layer));
    body->hitInteractionMultiplier = row.multiplier;
    auto* go = engine::GameObject::Create("Shell");
    go->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    go->AddComponent<engine::SphereCollider>();
    auto* shell = go->AddComponent<Shell>();
    shell->interactionWithEnemy = row.kind;
    shell->enemyInteractionDelay = row.delay;
    Throw(shell);
    shell->RB()->setVelocity({0, 0, 10});
    // No frame runs between setting the speed and this call, so any change comes from the contact
    // alone, and the remaining delay is still the row's value. The normal points back at the
    // shell, which flies along +z.
    shell->OnCollisionEnter(Contact(body->gameObject(), {0, 0, -1}));
    EXPECT_NEAR(glm::length(shell->RB()->velocity()), row.speedAfter, 1e-4) << row.name;
    EXPECT_EQ(shell->RB()->isKinematic(), row.stuck) << row.name;
    EXPECT_EQ(shell->transform()->parent() == body->transform(), row.stuck) << row.name;
    if (row.stuck) {
        // A stuck shell is turned so that its up axis follows the contact normal; a dot product of
        // 1 means they are aligned.
        EXPECT_NEAR(glm::dot(shell->transform()->up(), Vector3(0, 0, -1)), 1.0f, 1e-4) << row.name;
    }
}

// The first three rows react and the fourth has no reaction to give. The last five hold back for
// one of three reasons: delay left, a multiplier of 0, or a layer that does not count.
INSTANTIATE_TEST_SUITE_P(
    Rows, Interaction,
    ::testing::Values(InteractionRow{"stop", EnemyInteraction::Stop, 0, 1, "ExplosionInteraction", 0, false},
                      InteractionRow{"slow", EnemyInteraction::Slow, 0, 1, "MainCharacterLayer", 3, false},
                      InteractionRow{"stick", EnemyInteraction::Stick, 0, 1, "ExplosionInteraction", 0, true},
                      InteractionRow{"none", EnemyInteraction::None, 0, 1, "ExplosionInteraction", 10, false},
                      InteractionRow{"stop too early", EnemyInteraction::Stop, 0.2f, 1, "ExplosionInteraction", 10, false},
                      InteractionRow{"stick too early", EnemyInteraction::Stick, 0.2f, 1, "MainCharacterLayer", 10, false},
                      InteractionRow{"multiplier 0", EnemyInteraction::Stop, 0, 0, "ExplosionInteraction", 10, false},
                      InteractionRow{"other layer", EnemyInteraction::Stop, 0, 1, "Default", 10, false},
                      InteractionRow{"wall", EnemyInteraction::Slow, 0, 1, "Wall", 10, false}));

TEST_F(GrenadeTest, ThrownOntoTheGroundItLandsGoesOffAndFlingsTheCrateBesideIt) {
    Ground();
    auto* crate = Crate({2.5f, 0, 0});
    crate->rb->setMass(40);
    auto* grenade = Make<DefaultShell>(ShellTemplates::kGrenade, {0, 1.7f, -4});
    Throw(grenade);
    // Lands about a metre short of the crate.
    grenade->RB()->AddForce(Vector3(1.16f, 5, 3.1f), engine::ForceMode::Impulse);
    ASSERT_TRUE(RunUntil([&] { return report.completions > 0; }, 6));
    // The position can still be read because a completed shell is removed only three seconds
    // later.
    const Vector3 at = grenade->transform()->position();
    EXPECT_LT(glm::distance(at, Vector3(2.5f, 0, 0)), 2.0f) << at.x << " " << at.y << " " << at.z;
    ASSERT_EQ(report.explosions.size(), 1u);
    ASSERT_EQ(report.explosions.front().second.size(), 1u);
    EXPECT_TRUE(crate->IsExplodeNow);
    Run(0.3);
    // The crate started at y = 0 and was kinematic, so this height has to come from the blast.
    EXPECT_GT(crate->transform()->position().y, 0.5f);
}

}  // namespace
}  // namespace qel::test
