// Damage sources: power from the source's stats, the critical roll and the side rule.
#include "CombatTestSupport.h"
#include "combat/effects/EffectManagerBase.h"

namespace qel::test {
namespace {

// The floor applies to the characteristic alone, before the additional part is added: max(1, 250 /
// 100) + 20 / 100 = 2.7, and max(1, 40 / 100) + 50 / 100 = 1.5. Flooring the sum instead would
// turn 0.9 into 1.
TEST_F(CombatTest, PowerComesFromTheSourceStats) {
    struct Row {
        const char* name;
        float power3;  // the source's characteristic 3
        int additional;
        float expected;
    } rows[] = {{"250 and 20", 250, 20, 2.7f}, {"40 floors at 1", 40, 0, 1}, {"40 plus 50", 40, 50, 1.5f}};
    for (const auto& row : rows) {
        // The bare unit adds nothing of its own to characteristic 3, so the boost below is the
        // whole stat.
        auto u = MakeUnit({.entity = kBareUnit, .name = row.name});
        CharacteristicBoostValue b;
        b.CharacteristicID = 3;
        b.Value = row.power3;
        u.stats->AddBoost("Power", std::vector{b}, true);
        SourceData s("Ability_1", u.health, false, row.additional);
        EXPECT_NEAR(s.Power, row.expected, 1e-5) << row.name;
        EXPECT_EQ(s.HealthType, HealthType::Ally);
        EXPECT_EQ(s.GetSceneObject(), u.go);
    }
    // Without a health there are no stats to read: power stays 0 instead of rising to the floor of
    // 1, also after UpdatePower, while the additional part is still converted, 50 to 0.5.
    SourceData alone("Aura_1", nullptr, true, 50);
    EXPECT_EQ(alone.Power, 0);
    EXPECT_NEAR(alone.AdditionalPower, 0.5f, 1e-6);
    EXPECT_EQ(alone.HealthType, HealthType::None);
    alone.UpdatePower();
    EXPECT_EQ(alone.Power, 0);
    SourceData idOnly("Effect_10");
    EXPECT_EQ(idOnly.SourceId, "Effect_10");
    EXPECT_EQ(idOnly.Power + idOnly.CritChance + idOnly.CritPower + idOnly.AdditionalPower, 0);
    EXPECT_FALSE(idOnly.SourceHealth);
    EXPECT_EQ(idOnly.HealthType, HealthType::None);
}

// The two sources differ only in the crit flag, so the zeros of the second come from the flag and
// not from the unit's stats.
TEST_F(CombatTest, CriticalFiguresOnlyForSourcesThatCanCrit) {
    auto enemy = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy});  // 50: 100, 51: 50
    SourceData can("A", enemy.health, true, 0);
    SourceData cannot("B", enemy.health, false, 0);
    EXPECT_EQ(can.CritChance, 100);
    EXPECT_EQ(can.CritPower, 50);
    EXPECT_EQ(cannot.CritChance, 0);
    EXPECT_EQ(cannot.CritPower, 0);
    EXPECT_NEAR(can.Power, 1.5f, 1e-6);
}

// Chance 50 gives 51 crits, the draws 0 to 50, so the comparison includes the chance itself. By
// that comparison alone draw 0 would crit at chance 0, so a zero chance has to be ruled out
// separately.
TEST_F(CombatTest, CriticalDrawsCountAsTheRuleSays) {
    struct Row {
        float chance;
        int crits;  // of the 101 possible draws
    } rows[] = {{100, 101}, {0, 0}, {50, 51}};
    for (const auto& row : rows) {
        SourceData s("A");
        s.CanCrit = true;
        s.CritChance = row.chance;
        int crits = 0;
        // Walking through the possible draws keeps the test free of randomness.
        for (int draw = 0; draw <= 100; ++draw) crits += s.IsCriticalDraw(draw) ? 1 : 0;
        EXPECT_EQ(crits, row.crits) << row.chance;
    }
}

// A target side is relative to the caster. For an enemy caster, Ally becomes Enemy, All stays as
// it is, and Enemy, None and Neutral become Ally. The rows for ally and neutral casters keep the
// side unchanged.
TEST(SideResolution, EnemyCastersSeeTheSidesTurned) {
    struct Row {
        HealthType caster, target, resolved;
    } rows[] = {
        {HealthType::Ally, HealthType::Ally, HealthType::Ally},   {HealthType::Ally, HealthType::Enemy, HealthType::Enemy},
        {HealthType::Enemy, HealthType::Ally, HealthType::Enemy}, {HealthType::Enemy, HealthType::Enemy, HealthType::Ally},
        {HealthType::Enemy, HealthType::None, HealthType::Ally},  {HealthType::Enemy, HealthType::Neutral, HealthType::Ally},
        {HealthType::Enemy, HealthType::All, HealthType::All},    {HealthType::Neutral, HealthType::Ally, HealthType::Ally},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EffectManagerBase::GetCorrectHealthType(row.caster, row.target), row.resolved);
    // All covers neutral units but not units without a side.
    EXPECT_TRUE(EffectManagerBase::MatchesSide(HealthType::All, HealthType::Neutral));
    EXPECT_FALSE(EffectManagerBase::MatchesSide(HealthType::All, HealthType::None));
    EXPECT_FALSE(EffectManagerBase::MatchesSide(HealthType::Ally, HealthType::Enemy));
}

}  // namespace
}  // namespace qel::test
