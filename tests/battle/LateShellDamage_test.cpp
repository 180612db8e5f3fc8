// A shell that reports its hits after its thrower has prepared another ability (a mine
// firing turns later) deals the damage of the ability it was thrown with.
#include "battle/BattleFlowSupport.h"
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class LateShellDamage : public BattleTest {};

TEST_F(LateShellDamage, FollowsTheAbilityTheShellWasThrownWith) {
    LevelsManager::setCurrentLevel(0);  // only the player's team acts
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    auto* p = Actor();
    p->Modes()->SetMode(PersonageActionModeType::ThrowAbility, 1);  // the heavy grenade: 20
    auto* shell = dynamic_cast<DefaultShell*>(p->ThrowManager()->CurrentShell());
    ASSERT_NE(shell, nullptr);
    auto* enemy = Team(1)[0];
    enemy->gameObject()->AddComponent<engine::BoxCollider>();
    enemy->gameObject()->AddComponent<MayExplode>();
    auto* blast = engine::GameObject::Create("Blast", shell->transform())->AddComponent<Explosion>();
    blast->radius = 50;
    blast->force = 0;
    shell->explosion = blast;
    ThrowParameters launch;
    launch.Direction = {0, 1, 0};
    launch.Force = 1;
    p->ThrowManager()->OnThrow(launch);
    ASSERT_TRUE(shell->IsThrowed());
    shell->RB()->setUseGravity(false);
    // The thrower now holds the plain grenade (10) when the first shell goes off.
    p->ThrowManager()->PrepareToThrow(kGrenade, nullptr, nullptr);
    ASSERT_EQ(p->ThrowManager()->CurrentAbilityID, kGrenade);
    const float before = enemy->Health()->CurrentHealth();
    shell->OnCollisionEnter(engine::Collision{});
    ASSERT_TRUE(RunUntil([&] { return shell->IsCompleted(); }, 3));
    EXPECT_NEAR(before - enemy->Health()->CurrentHealth(), 2 * 20, 1e-3);  // power 2 x 20 x 1.0
}

}  // namespace
}  // namespace qel::test
