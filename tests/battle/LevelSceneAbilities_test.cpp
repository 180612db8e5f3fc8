/*
 * Plays a sapper's sandbags through in a loaded level scene. Turns are ended until the sapper
 * acts, the ability is used on the point it stands on, and the shelter that appears is checked for
 * side, health and cover. The same line from blast to body is tested before and after, so the
 * change in cover can be put down to the shelter.
 */
#include "battle/abilities/Abilities.h"
#include "battle/abilities/InGameAbilityData.h"
#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/abilities/Shelter.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/los/RayCaster.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "core/registry/IDComponent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

constexpr int kSapper = 188;
constexpr int kSandbags = 190;

class LevelSceneAbilities : public LevelBattle {
protected:
    // Skips turns until a personage of `entity` acts.
    InGamePersonage* UntilTurnOf(int entity) {
        // The cap of 12 turns makes the search end with null when no such personage ever acts; a
        // next turn that fails to start within 5 s does the same.
        for (int turn = 0; turn < 12; ++turn) {
            auto* actor = started.empty() ? nullptr : started.back();
            if (actor && actor->GetComponent<IDComponent>()->ID == entity) return actor;
            // Counted before EndTurn, so a turn that starts inside that call is noticed too.
            const std::size_t seen = started.size();
            InGameManager::TurnManager()->EndTurn(nullptr);
            if (!RunUntil([&] { return started.size() > seen; }, 5)) return nullptr;
        }
        return nullptr;
    }
    static bool Offered(InGamePersonage* p, InGameAbilityData* ability, TrenchPoint* point) {
        const auto targets = PersonageAbilitiesManager::GetTargets(p, ability, 0);
        return std::find(targets.begin(), targets.end(), static_cast<IAbilityTarget*>(point)) != targets.end();
    }
};

TEST_F(LevelSceneAbilities, TheSappersSandbagsStandOnItsPointShieldItAndEndTheTurn) {
    StartBattle(3, 7);  // VokLevel2: the sapper is on the AI's side
    auto* sapper = UntilTurnOf(kSapper);
    ASSERT_NE(sapper, nullptr);
    auto* ability = sapper->Abilities()->GetAbilityByIndex(1);
    ASSERT_NE(ability, nullptr);
    ASSERT_EQ(ability->AbilityId, kSandbags);
    auto* point = sapper->TrenchObject()->CurrentPoint();
    const engine::Vector3 feet = point->transform()->position();
    // A blast at chest height behind the point, short of the trench's back wall (a
    // barricade may stand in front).
    const engine::Vector3 blast = feet + engine::Vector3(0, 0.8f, feet.z > 0 ? 1.1f : -1.1f);
    auto* body = sapper->GetComponent<engine::Collider>();
    // The line must be open first, or the blocked result further down would prove nothing.
    EXPECT_TRUE(RayCaster::IsClear3Dots(blast, *body, engine::LayerMask::AllLayers).first);

    sapper->Modes()->SetMode(PersonageActionModeType::Ability, 1);
    ASSERT_TRUE(Offered(sapper, ability, point));
    PersonageAbilitiesManager::UseAbilityOnTarget(sapper, ability, point);
    ASSERT_TRUE(point->ContainsType(OnTrenchObjectType::Shelter));
    auto* shelter = engine::Find::ObjectOfType<Shelter>();
    ASSERT_NE(shelter, nullptr);
    EXPECT_EQ(shelter->gameObject()->scene().handle, LevelSceneHandle());
    EXPECT_EQ(shelter->TeamId(), sapper->TeamId);
    EXPECT_GT(shelter->GetComponent<Health>()->CurrentHealth(), 0);
    // The new shelter needs a frame and a transform sync before the ray test can be relied on to
    // meet its collider.
    engine::Engine::Frame();
    engine::Physics::SyncTransforms();
    EXPECT_FALSE(RayCaster::IsClear3Dots(blast, *body, engine::LayerMask::AllLayers).first);
    // A point that already holds a shelter is no longer a target for the same ability.
    EXPECT_FALSE(Offered(sapper, ability, point));

    // Nothing calls EndTurn here: using the ability must end the turn by itself.
    const std::size_t seen = started.size();
    ASSERT_TRUE(RunUntil([&] { return started.size() > seen; }, 5));
    EXPECT_NE(started.back(), sapper);
    // One turn has already been counted off by the time the next one starts, so a full cooldown of
    // 3 would read 2.
    EXPECT_EQ(ability->CurrentCooldown, ability->Cooldown() - 1);
}

}  // namespace
}  // namespace qel::test
