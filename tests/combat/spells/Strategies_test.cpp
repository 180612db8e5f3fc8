/*
 * Casts fan, volley, zone and splash spells and checks what each one produces. Each test builds a
 * caster and its targets, casts through the caster or calls a strategy directly, then reads the
 * live projectiles, the placed zone or the target's health. Targets come as one main pair or as a
 * list, and both shapes go through the same cast call.
 */
#include "SpellTestSupport.h"
#include "combat/spells/SpellCasterZone.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cmath>

namespace qel::test {
namespace {

constexpr int kFan = 9207;     // 5 straight projectiles 10 degrees apart
constexpr int kVolley = 9208;  // homing, 3 looked at, later ones within 5
constexpr int kZoneOnHit = 9204;
constexpr int kStrike = 9203;

// Measured from +z towards +x, so (0, 0, 10) gives 0 and a point with negative x gives a negative
// angle.
float Yaw(const engine::Vector3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

TEST_F(SpellTest, AFanAimsAlternatelyLeftAndRightWithEqualLengths) {
    Caster c = MakeCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 10});
    ASSERT_TRUE(c.caster->CastSpell(kFan, Source(c), Main(target), true, true, false));
    auto projectiles = Live<Projectile>();
    ASSERT_EQ(projectiles.size(), 5u);
    // The order matters: index 0 flies straight, then each pair goes left before right.
    const float yaws[] = {0, -10, 10, -20, 20};
    for (std::size_t i = 0; i < 5; ++i) {
        engine::Vector3 aim = projectiles[i]->AimPoint();
        EXPECT_NEAR(Yaw(aim), yaws[i], 0.2f) << i;
        // Side shots are turned, not shifted sideways, which would stretch the one at 20 degrees
        // to about 10.6.
        EXPECT_NEAR(glm::length(aim), 10, 1e-3f) << i;
    }
}

TEST_F(SpellTest, AHomingVolleySkipsAFarUnitAndStopsAfterItsCount) {
    Caster c = MakeCaster();
    std::vector<TargetPair> list;
    // Only the first three are looked at: index 0 is taken, index 1 is skipped at 9 away, index 2
    // is taken. The last two are close enough but come after the count.
    const engine::Vector3 spots[] = {{0, 0, 2}, {0, 0, 9}, {0, 0, 3}, {1, 0, 1}, {2, 0, 1}};
    std::vector<Unit> units;
    for (auto at : spots) {
        units.push_back(MakeTarget(HealthType::Enemy, at));
        list.push_back({units.back().receiver->collider, units.back().health});
    }
    ASSERT_TRUE(c.caster->CastSpell(kVolley, Source(c), std::make_shared<SpellTarget>(list), true, true, false));
    auto projectiles = Live<Projectile>();
    ASSERT_EQ(projectiles.size(), 2u);
    EXPECT_EQ(projectiles[0]->ProjectileIndex(), 0);
    EXPECT_EQ(projectiles[1]->ProjectileIndex(), 2);
    // A main pair counts as a list of one.
    ASSERT_TRUE(c.caster->CastSpell(kVolley, Source(c), Main(units[1]), true, true, false));
    // The unit 9 away is hit this time, because the first in a list has no distance limit. Its
    // projectile joins the two still in flight.
    EXPECT_EQ(Live<Projectile>().size(), 3u);
}

TEST_F(SpellTest, ZonesArePlacedByPositionAndAConeNeedsNoTarget) {
    Caster c = MakeCaster({}, true, {1, 0, 1});
    Unit target = MakeTarget(HealthType::Enemy, {4, 0, 6});
    auto* strategy = static_cast<SpellCasterZone*>(SpellCaster::Strategy(SpellAttackType::Zone));
    SpellZone* atTarget = strategy->GetSpellZone(kZoneOnHit, Source(c), Main(target).get(), c.caster);
    ASSERT_NE(atTarget, nullptr);
    EXPECT_EQ(atTarget->NeedPosition(), engine::Vector3(4, 0, 6));
    // A null target still yields a zone, placed at the world origin, and leaves a log message.
    SpellZone* missing = strategy->GetSpellZone(kZoneOnHit, Source(c), nullptr, c.caster);
    EXPECT_EQ(missing->NeedPosition(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(Logged("Missing target"));

    SpellData cone;
    cone.AttackType = SpellAttackType::Zone;
    cone.SpellZoneData.ZoneType = SpellZoneType::Cone;
    EXPECT_TRUE(SpellCaster::CanUseThisTarget(nullptr, cone));
    cone.CastOnlyIfHasTarget = true;
    EXPECT_FALSE(SpellCaster::CanUseThisTarget(nullptr, cone));
}

TEST_F(SpellTest, TargetSplashTakesTheFirstListedUnitAndRefusesWithoutOne) {
    Caster c = MakeCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 3});
    const float before = target.health->CurrentHealth();
    auto list = std::make_shared<SpellTarget>(std::vector<TargetPair>{{target.receiver->collider, target.health}});
    EXPECT_TRUE(c.caster->CastSpell(kStrike, Source(c), list, true, true, false));
    EXPECT_LT(target.health->CurrentHealth(), before);
    // The empty list goes straight to the strategy, so the refusal checked here is the strategy's
    // own.
    auto empty = std::make_shared<SpellTarget>(std::vector<TargetPair>{});
    EXPECT_FALSE(SpellCaster::Strategy(SpellAttackType::TargetSplash)->CastSpell(kStrike, Source(c), empty.get(), c.caster));
}

}  // namespace
}  // namespace qel::test
