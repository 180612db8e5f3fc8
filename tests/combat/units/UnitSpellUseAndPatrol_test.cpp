// Unit spell use by chance each second, and idle patrols around a centre.
#include "combat/spells/SpellCaster.h"
#include "combat/units/UnitPatrolling.h"
#include "combat/units/UnitSpellUse.h"
#include "combat/units/UnitTestSupport.h"

namespace qel::test {
namespace {

// Two separate components are tested by letting time pass. For spell use, a unit that may cast
// outside battle tries once a second with certainty, and OnCastSpell records what it cast. For
// patrols, a component is attached by hand to a spawned unit and linked to its movement; the tests
// then read whether it walks and to which point. Timings are picked to fall just before or after
// the intervals being checked.
inline constexpr int kCasterUnit9406 = 9406;

class UnitSpellUseTest : public UnitTest {
protected:
    UnitSpellUse* Make(int entity, BattleUnit* out = nullptr) {
        UnitBuild b = Melee(entity);
        b.spellCaster = true;
        b.spellUse = true;
        auto u = Spawn(b, {0, 0, 0}, HealthType::Ally, false);  // animated casts need the clips' "Hit"
        if (out) *out = u;
        auto* use = u.go->GetComponent<UnitSpellUse>();
        // The tests leave the unit out of Battle, so without this flag it would not cast at all.
        use->canCastNonCombat = true;
        use->chanceToCastSpell = 1;  // every second
        return use;
    }
};

TEST_F(UnitSpellUseTest, AUnitWithoutSpellsNeverCasts) {
    BattleUnit u;
    auto* use = Make(kSwordsman, &u);
    int casts = 0;
    u.go->GetComponent<SpellCaster>()->OnCastSpell.Add(this, [&](int) { ++casts; });
    // Long enough for three attempts at chance 1, so the lack of casts comes from the empty spell
    // list and not from luck.
    Run(3.1);
    EXPECT_TRUE(use->GetSpells().empty());
    EXPECT_EQ(casts, 0);
}

TEST_F(UnitSpellUseTest, TheFirstSpellThatStartsWinsAndOneOnCooldownIsSkipped) {
    BattleUnit u;
    auto* use = Make(kCasterUnit9406, &u);
    Target(HealthType::Enemy, {0, 0, 5}, "Enemy");
    auto* caster = u.go->GetComponent<SpellCaster>();
    u.health->ChangeHealth(-30, nullptr, DamageType::None, false);  // something to heal
    std::vector<int> casts;
    caster->OnCastSpell.Add(this, [&](int id) { casts.push_back(id); });
    Run(1.05);
    ASSERT_EQ(casts, std::vector<int>{9201}) << "the list's first";
    // Brings the total to 2.55 s, which takes in the second attempt at about 2 s but not a third.
    Run(1.5);
    EXPECT_EQ(casts, (std::vector<int>{9201, 9203})) << "the heal cools down for 10 s: the strike instead";
    EXPECT_EQ(use->GetSpells(), (std::vector<int>{9201, 9203}));
}

TEST_F(UnitSpellUseTest, SourcesAreDistinctAndExtraSpellsGoWithDeath) {
    auto* first = Make(kCasterUnit9406);
    auto* second = Make(kCasterUnit9406);
    const std::string a = first->SpellSource(9201)->SourceId, b = second->SpellSource(9201)->SourceId;
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(a.rfind("UnitSkill_", 0), 0u);
    EXPECT_NE(a, b);
    first->AddExtraSpell(9201);
    EXPECT_EQ(first->SpellSource(9201)->SourceId, a) << "a spell it has keeps its one source";
    first->AddExtraSpell(9212);
    EXPECT_EQ(first->GetSpells(), (std::vector<int>{9201, 9203, 9212}));
    first->GetComponent<Health>()->Death();
    // Death takes away the added 9212 and keeps the unit's own two spells. Adding 9201 again
    // earlier made no second entry.
    EXPECT_EQ(first->GetSpells(), (std::vector<int>{9201, 9203}));
}

class UnitPatrollingTest : public UnitTest {
protected:
    // The unit is spawned on the centre itself. The patrol's links, point and radius are filled in
    // while the build scope is still open.
    UnitPatrolling* Make(BattleUnit& u, engine::Vector3 centre, float radius) {
        UnitBuild b = Melee();
        b.afterBattle = AfterBattleKind::None;
        u = Spawn(b, centre, HealthType::Ally);
        engine::BuildScope scope;
        auto* patrol = u.go->AddComponent<UnitPatrolling>();
        patrol->unitBase = u.unit;
        patrol->move = u.move;
        patrol->PatrollingAroundPoint = centre;
        patrol->SetPatrollingRadius(radius);
        return patrol;
    }
};

TEST_F(UnitPatrollingTest, TheFirstStepIsAtOnceThenEverySevenToFifteenSeconds) {
    Floor();
    BattleUnit u;
    auto* patrol = Make(u, {2, 0, 2}, 4);
    u.unit->SetState(BattleUnitState::Idle);
    engine::Engine::RunFrames(2);
    EXPECT_TRUE(u.move->IsMoveNow());
    EXPECT_FALSE(patrol->IsFirstPatroll());
    const engine::Vector3 first = patrol->MoveToPosition();
    // The radius is 4, with 0.1 allowed on top.
    EXPECT_LE(glm::distance(first, engine::Vector3(2, 0, 2)), 4.1f);
    // Stays below the shortest wait of 7 s, so the target point must still be the first one.
    Run(6.5);
    EXPECT_FALSE(u.move->IsMoveNow()) << "arrived, within about 0.71";
    EXPECT_LE(glm::distance(u.go->transform()->position(), first), 0.71f);
    EXPECT_EQ(patrol->MoveToPosition(), first) << "no second step before 7 s";
    // 6.5 s and 9 s make 15.5 s, past the longest wait of 15 s, so a second step is certain to
    // have been chosen.
    Run(9);
    EXPECT_NE(patrol->MoveToPosition(), first);
}

TEST_F(UnitPatrollingTest, NoReachablePointOrTheZeroPointStartsNothing) {
    // A floor far from the centre: no mesh within the radius.
    Floor({0, 0, 0}, {4, 0.2f, 4});
    BattleUnit u;
    auto* patrol = Make(u, {0, 0, 0}, 0.5f);
    // Moved only after Make, so that the unit itself stands on the floor while its patrol point
    // lies 15 away on both axes, far more than the 0.5 radius can bridge.
    patrol->PatrollingAroundPoint = {15, 0, 15};
    u.unit->SetState(BattleUnitState::Idle);
    engine::Engine::RunFrames(5);
    EXPECT_FALSE(u.move->IsMoveNow());
    EXPECT_TRUE(patrol->IsFirstPatroll()) << "it retries every frame";
    // The zero vector is the answer for "no point found", which is why it cannot serve as a patrol
    // target.
    EXPECT_EQ(patrol->FindPatrolPoint({15, 0, 15}), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace qel::test
