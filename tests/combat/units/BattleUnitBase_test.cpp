// The battle unit base: auto-attack damage, sides, the main target a hit gives, its state
// changes and the muting of animation events during action animations.
#include "combat/units/UnitTestSupport.h"

namespace qel::test {
namespace {

class BattleUnitBaseTest : public UnitTest {};

TEST_F(BattleUnitBaseTest, AutoAttackDamageIsScaledByPower) {
    struct Row {
        int entity;
        float damage;
        DamageType type;
    } rows[] = {{kSwordsman, 10, DamageType::Physic}, {kStrongSwordsman, 15, DamageType::Physic},
                {kUnarmed, 0, DamageType::None}};
    // The unarmed entity has to give 0 with type None, so a caller gets a usable pair even without
    // a weapon.
    for (const auto& r : rows) {
        auto u = Spawn(Melee(r.entity), {0, 0, 0}, HealthType::Ally);
        auto [damage, type] = u.unit->GetAutoAttackDamage();
        EXPECT_FLOAT_EQ(damage, r.damage) << r.entity;
        EXPECT_EQ(type, r.type) << r.entity;
    }
}

TEST_F(BattleUnitBaseTest, TheSideDecidesWhomTheSearchHunts) {
    const std::pair<HealthType, HealthType> rows[] = {
        {HealthType::Ally, HealthType::Enemy}, {HealthType::Enemy, HealthType::Ally}, {HealthType::Neutral, HealthType::Ally}};
    // Hunting is not symmetric: neutral units hunt allies, but neither of the other sides hunts
    // neutrals.
    for (auto [side, hunted] : rows) {
        auto u = Spawn(Melee(), {0, 0, 0}, side);
        EXPECT_EQ(u.health->HealthType(), side);
        EXPECT_EQ(u.search->targets, std::vector<HealthType>{hunted});
    }
}

TEST_F(BattleUnitBaseTest, OnlyDamageOutsideBattleFromAKnownSourceGivesAMainTarget) {
    // Each row but the last breaks one condition: the change must be a loss, have a source and
    // come outside battle. Only the last row meets all three.
    struct Row {
        const char* label;
        float change;
        bool withSource;
        BattleUnitState state;
        bool expectMain;
    } rows[] = {
        {"a heal", 20, true, BattleUnitState::Idle, false},
        {"a hit without source", -5, false, BattleUnitState::Idle, false},
        {"a hit in battle", -5, true, BattleUnitState::Battle, false},
        {"a hit while idle", -5, true, BattleUnitState::Idle, true},
    };
    for (const auto& r : rows) {
        Floor();
        auto u = Spawn(Melee(), {0, 0, 0}, HealthType::Ally);
        Unit attacker = Target(HealthType::Enemy, {20, 0, 0}, "Attacker");  // far outside the zone
        u.unit->SetState(r.state);
        if (r.change < 0) u.health->ChangeHealth(-20, nullptr, DamageType::None, false);  // room to heal
        // Forgets whatever the set-up left behind, so the check below sees only the effect of the
        // row's own change.
        u.search->ClearMainTarget();
        u.health->ChangeHealth(r.change, r.withSource ? attacker.go : nullptr, DamageType::None, false);
        EXPECT_EQ(u.search->MainTarget() == attacker.health, r.expectMain) << r.label;
        // Wipes the scene so that the next row starts with a new unit and attacker. The game has
        // to be prepared again afterwards, and the floor is laid anew at the top of the loop.
        engine::Engine::ResetAll();
        PrepareGame();
    }
}

TEST_F(BattleUnitBaseTest, AHitUnitHuntsItsAttackerForFourSeconds) {
    Floor();
    auto u = Spawn(Melee(), {-18, 0, 0}, HealthType::Ally);
    // The two stand 36 apart, so the unit can know of the attacker only through the hit.
    Unit attacker = Target(HealthType::Enemy, {18, 0, 0}, "Attacker");  // beyond even the active radius
    u.unit->SetState(BattleUnitState::Idle);
    u.health->ChangeHealth(-5, attacker.go, DamageType::None, false);
    Run(0.1);
    EXPECT_EQ(u.unit->CurrentUnitState(), BattleUnitState::Battle);
    EXPECT_EQ(u.unit->CurrentTargetHealth(), attacker.health);
    // Together with the 0.1 s before, this passes the 4 s a main target lasts. The unit has been
    // walking towards the attacker but is still too far away to see it by itself.
    Run(4);
    EXPECT_EQ(u.search->MainTarget(), nullptr);
    EXPECT_EQ(u.unit->CurrentTargetHealth(), nullptr) << "the attacker is beyond the zone once the main target ends";
    EXPECT_EQ(u.unit->CurrentUnitState(), BattleUnitState::Idle);
}

TEST_F(BattleUnitBaseTest, SettingTheSameStateAgainReappliesItWithoutRaising) {
    auto u = Spawn(Melee(), {0, 0, 0}, HealthType::Ally);
    EXPECT_FALSE(u.unit->Initialized());
    std::vector<BattleUnitState> raised;
    u.unit->OnSetState.Add(this, [&](BattleUnitState s) { raised.push_back(s); });
    u.unit->SetState(BattleUnitState::Battle);
    EXPECT_TRUE(u.unit->Initialized()) << "an uninitialised unit initialises first";
    // Changes the search without telling the unit, so that setting Battle a second time has
    // something to restore.
    u.search->SetState(SearchTargetState::Search);
    u.unit->SetState(BattleUnitState::Battle);
    EXPECT_EQ(u.search->State(), SearchTargetState::ActiveSearch);
    // The second call put the search back to active but raised nothing, so listeners hear of real
    // changes only.
    EXPECT_EQ(raised, std::vector<BattleUnitState>{BattleUnitState::Battle});
    u.health->Death();
    EXPECT_EQ(u.unit->CurrentUnitState(), BattleUnitState::None);
    // Death switches off the unit and its search together, so a dead unit cannot pick a new
    // target.
    EXPECT_EQ(u.search->State(), SearchTargetState::None);
}

TEST_F(BattleUnitBaseTest, ActionAnimationsMuteAnimationEventsAndTwoStopsSubscribeOnce) {
    Floor();
    auto u = Spawn(Melee(), {0, 0, 0}, HealthType::Ally);
    Unit enemy = Target(HealthType::Enemy, {1.2f, 0, 0}, "Enemy");
    u.unit->SetState(BattleUnitState::Idle);
    Run(0.7);  // the second pick, 0.5 s after the first, sees the enemy
    ASSERT_EQ(u.melee()->CurrentMeleState(), MeleUnit::MeleUnitState::Attack);
    const float full = enemy.health->CurrentHealth();
    u.unit->OnStartActionAnimation();
    // While an action animation plays, its events must not reach the attack, or the enemy would
    // lose health without a strike.
    for (const char* e : {"Hit", "StartHit", "TakeArrow"}) u.events->SendAnimationEvent(e);
    EXPECT_FLOAT_EQ(enemy.health->CurrentHealth(), full);
    u.unit->OnStopActionAnimation();
    // The second stop must not subscribe the unit again. A double subscription would make the
    // single Hit below cost 20 instead of 10.
    u.unit->OnStopActionAnimation();
    u.events->SendAnimationEvent("Hit");
    EXPECT_FLOAT_EQ(enemy.health->CurrentHealth(), full - 10) << "one strike, not two";
}

}  // namespace
}  // namespace qel::test
