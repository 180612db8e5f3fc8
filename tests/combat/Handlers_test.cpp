// One row per effect handler: the numbers where effects meet health, mana, shields,
// protection, stats and movement.
#include "CombatTestSupport.h"
#include "combat/effects/EffectsManager.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/FallEffectTemp.h"
#include "combat/views/DamageView.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace qel::test {
namespace {

// Both steps get the same pair of units. The first applies the effect and the second reads the
// result, though a check may also act, for example by removing the effect or letting time pass.
struct HandlerRow {
    const char* name;
    std::function<void(Unit& target, Unit& source)> run;
    std::function<void(Unit& target, Unit& source)> check;
};

class HandlerRows : public CombatTest, public ::testing::WithParamInterface<HandlerRow> {};

TEST_P(HandlerRows, Acts) {
    // The target carries hit protection but starts with no charges, so hits in the damage rows go
    // through. The source is built without the pushing component, which the row about not falling
    // depends on.
    auto target = MakeUnit({.protection = true, .pushing = true, .name = "Target"});
    auto source = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .name = "Source"});
    GetParam().run(target, source);
    GetParam().check(target, source);
}

// Power multiplies an effect's value unless the effect ignores it. The chance is out of 100 and
// the critical power is a percentage on top. The fixed id lets the rows look up or remove their
// effect as "Spell_H".
SourceData Powered(float power, bool canCrit = false, float chance = 0, float critPower = 0) {
    SourceData s("Spell_H");
    s.Power = power;
    s.CanCrit = canCrit;
    s.CritChance = chance;
    s.CritPower = critPower;
    return s;
}

// The value is added to the characteristic: number 3 reads 100 on the ally, so a boost of 10 makes
// it 110.
CharacteristicBoostValue Boost(int id, float value) {
    CharacteristicBoostValue b;
    b.CharacteristicID = id;
    b.Value = value;
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HandlerRows,
    ::testing::Values(
        HandlerRow{"damage_power_and_percent",
                   [](Unit& t, Unit&) {
                       // The trailing list scales the effect after power: 10 * 1.5 * 0.5 = 7.5, so
                       // 192.5 of 200 is left.
                       t.receiver->AddEffects({MakeEffect(EffectType::Damage, 10, 0)}, Powered(1.5f), false, {0.5f});
                   },
                   [](Unit& t, Unit&) { EXPECT_NEAR(t.health->CurrentHealth(), 200 - 7.5f, 1e-4); }},
        HandlerRow{"damage_critical",
                   [](Unit& t, Unit&) {
                       // A chance of 100 makes the critical hit certain whatever the seed. A
                       // critical power of 50 adds half: 10 becomes 15, which leaves 185.
                       t.receiver->AddEffects({MakeEffect(EffectType::Damage, 10, 0)}, Powered(1, true, 100, 50),
                                              false);
                   },
                   [](Unit& t, Unit&) {
                       EXPECT_NEAR(t.health->CurrentHealth(), 185, 1e-4);
                       // One hit shows one number, and the critical hit is recognised by its
                       // larger font constant.
                       auto numbers = engine::Find::ObjectsOfType<DamageView>();
                       ASSERT_EQ(numbers.size(), 1u);
                       EXPECT_EQ(numbers[0]->countText->fontSize, DamageView::kCritFontSize);
                   }},
        HandlerRow{"heal_percent_of_maximum",
                   [](Unit& t, Unit&) {
                       t.health->ChangeHealth(-100, nullptr, DamageType::None, false);
                       // As a percentage, 0.1 means a tenth of the maximum of 200, so 20 is
                       // healed. The power of 3 does not apply here; with it the result would be
                       // 160 instead of 120.
                       auto heal = MakeEffect(EffectType::Heal, 0.1f, 0);
                       heal.IsPercent = true;
                       t.receiver->AddEffects({heal}, Powered(3), false);
                   },
                   [](Unit& t, Unit&) { EXPECT_NEAR(t.health->CurrentHealth(), 120, 1e-4); }},
        HandlerRow{"drain_returns_a_share_of_what_was_taken",
                   [](Unit& t, Unit& s) {
                       // Only 4 health is left for a drain of 10, so the share is counted from the
                       // 4 really taken. Half of it is 2, and the source goes from 50 to 52.
                       t.health->ChangeHealth(-196, nullptr, DamageType::None, false);
                       s.health->ChangeHealth(-50, nullptr, DamageType::None, false);
                       auto drain = MakeEffect(EffectType::Vampirism, 10, 0);
                       drain.AdditionalValue = 0.5f;
                       drain.IgnorePower = true;
                       // The source has to carry the health of the unit that is to receive the
                       // share.
                       t.receiver->AddEffects({drain}, SourceData("Drain", s.health, false, 0), false);
                   },
                   [](Unit& t, Unit& s) {
                       EXPECT_TRUE(t.health->IsDeath());
                       EXPECT_NEAR(s.health->CurrentHealth(), 52, 1e-4);
                   }},
        HandlerRow{"mana_restore",
                   [](Unit& t, Unit&) {
                       t.mana->ChangeValue(-50);
                       // Power scales restored mana: 10 * 2 = 20 on top of the remaining 50 gives
                       // 70.
                       t.receiver->AddEffects({MakeEffect(EffectType::ManaRestore, 10, 0)}, Powered(2), false);
                   },
                   [](Unit& t, Unit&) { EXPECT_NEAR(t.mana->CurrentMana(), 70, 1e-3); }},
        HandlerRow{"shield_scaled_and_replaced",
                   [](Unit& t, Unit&) {
                       auto shield = MakeEffect(EffectType::Shield, 100, 10);
                       t.receiver->AddEffects({shield}, Powered(2), false);
                       // The second application comes from the same source and replaces the first
                       // shield. Each is worth 100 * 2 = 200, so adding them up would show 400.
                       t.receiver->AddEffects({shield}, Powered(2), false);
                   },
                   [](Unit& t, Unit&) {
                       EXPECT_NEAR(t.shield->CurrentShieldCapacity(), 200, 1e-4);
                       EXPECT_NEAR(t.shield->MaxShieldCapacity(), 200, 1e-4);
                       auto effect = t.receiver->GetActiveEffect("Spell_H", 0);
                       ASSERT_NE(effect, nullptr);
                       // The shield is filed under the id of the active effect, which ties each
                       // amount of shield to the effect that gave it.
                       EXPECT_TRUE(t.shield->HasShield(effect->EffectId()));
                   }},
        HandlerRow{"protection_truncates",
                   [](Unit& t, Unit&) {
                       // A maximum of 5 leaves room, so the result of 2 comes from cutting off the
                       // fraction of 2.9 and not from the cap. Rounding would have given 3.
                       t.protection->maxHitProtection = 5;
                       t.receiver->AddEffects({MakeEffect(EffectType::Protection, 2.9f, 1)}, Powered(1), false);
                   },
                   [](Unit& t, Unit&) { EXPECT_EQ(t.protection->CurrentCount(), 2); }},
        HandlerRow{"stat_change_stacks_times_three",
                   [](Unit& t, Unit&) {
                       auto change = MakeEffect(EffectType::CharacteristicChange, 0, 10, StackingType::AddValue, 3);
                       auto list = std::make_shared<CharacteristicBoostList>();
                       list->Boosts = {Boost(3, 10)};
                       change.AdditionalComponents.push_back(list);
                       // Four applications against a limit of 3 count three times: 100 + 3 * 10 =
                       // 130.
                       for (int i = 0; i < 4; ++i) t.receiver->AddEffects({change}, Powered(1), false);
                   },
                   [](Unit& t, Unit&) {
                       EXPECT_NEAR(t.stats->GetCharacteristic(3), 130, 1e-4);
                       // One removal takes back every stack at once, so the characteristic returns
                       // straight to 100 rather than to 120.
                       t.receiver->RemoveEffects("Spell_H");
                       EXPECT_NEAR(t.stats->GetCharacteristic(3), 100, 1e-4);
                   }},
        HandlerRow{"instant_stat_change_changes_nothing",
                   [](Unit& t, Unit&) {
                       // An effect with a duration of 0 does not stay on the receiver, so there is
                       // nothing to hold the boost and the characteristic still reads 100.
                       auto change = MakeEffect(EffectType::CharacteristicChange, 0, 0);
                       auto list = std::make_shared<CharacteristicBoostList>();
                       list->Boosts = {Boost(3, 10)};
                       change.AdditionalComponents.push_back(list);
                       t.receiver->AddEffects({change}, Powered(1), false);
                   },
                   [](Unit& t, Unit&) { EXPECT_NEAR(t.stats->GetCharacteristic(3), 100, 1e-4); }},
        HandlerRow{"push_along_world_forward",
                   [](Unit& t, Unit&) {
                       auto push = MakeEffect(EffectType::Push, 2, 0);
                       push.AdditionalValue = 0.5f;
                       t.receiver->AddEffects({push}, Powered(1), false);
                       // The push moves the unit over time, so the test lets 0.6 s pass before
                       // reading the position. The distance covered equals the effect's value of
                       // 2.
                       engine::Engine::RunSeconds(0.6);
                   },
                   [](Unit& t, Unit&) { EXPECT_NEAR(t.go->transform()->position().z, 2, 1e-4); }},
        HandlerRow{"earthquake_fells_a_pushable_unit",
                   [](Unit& t, Unit&) {
                       t.receiver->AddEffects({MakeEffect(EffectType::Earthquake, 0, 1)}, Powered(1), false);
                   },
                   [](Unit& t, Unit&) {
                       auto* fall = t.go->GetComponent<FallEffectTemp>();
                       // The component being present does not mean the unit has fallen: the unit
                       // without pushing has it too. Its active state is what tells them apart.
                       ASSERT_NE(fall, nullptr);
                       EXPECT_TRUE(fall->IsActiveNow());
                       EXPECT_FALSE(t.health->reactOnHit);
                       // The fall speed varies, so the wait is worked out from the component: 1 s
                       // of earthquake, the lying time, the inverse of the speed, and 0.1 s to
                       // spare. At a speed of 0.8 the inverse is 1.25 s.
                       engine::Engine::RunSeconds(1.0 + fall->LyingTime + 1 / fall->FallSpeed() + 0.1);
                       EXPECT_FALSE(fall->IsActiveNow());
                       EXPECT_TRUE(t.health->reactOnHit);
                   }},
        HandlerRow{"no_fall_without_pushing",
                   [](Unit&, Unit& s) {
                       s.receiver->AddEffects({MakeEffect(EffectType::Earthquake, 0, 1)}, Powered(1), false);
                   },
                   [](Unit&, Unit& s) {
                       auto* fall = s.go->GetComponent<FallEffectTemp>();
                       ASSERT_NE(fall, nullptr);
                       EXPECT_FALSE(fall->IsActiveNow());
                       EXPECT_NE(s.receiver->GetActiveEffect("Spell_H", 0), nullptr);  // recorded all the same
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The type of a spell's first effect picks the rule for choosing targets. Healing drops units at
// full health and puts the lowest first, while damage keeps the order given. The side is relative
// to the caster, so an enemy aiming at allies gets the enemy unit.
TEST_F(CombatTest, TargetChoiceFollowsTheFirstEffect) {
    auto a = MakeUnit({.name = "At50"});
    auto b = MakeUnit({.name = "At80"});
    auto full = MakeUnit({.name = "Full"});
    auto enemy = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .name = "Enemy"});
    a.health->ChangeHealth(-150, nullptr, DamageType::None, false);
    b.health->ChangeHealth(-120, nullptr, DamageType::None, false);
    // The order is mixed on purpose: the unit at 80 stands before the one at 50, so a sorted
    // result cannot be mistaken for the given order. The enemy is at full health, which is why
    // healing for all sides leaves it out.
    std::vector<TargetPair> all = {{nullptr, full.health}, {nullptr, b.health}, {nullptr, enemy.health},
                                   {nullptr, a.health}};
    struct Row {
        const char* name;
        EffectType first;
        HealthType casterSide, target;
        std::vector<Health*> expected;
    } rows[] = {
        {"heal lowest first", EffectType::Heal, HealthType::Ally, HealthType::Ally, {a.health, b.health}},
        {"heal for side all", EffectType::Heal, HealthType::Ally, HealthType::All, {a.health, b.health}},
        {"damage keeps the given order", EffectType::Damage, HealthType::Ally, HealthType::Ally,
         {full.health, b.health, a.health}},
        {"an enemy caster flips the side", EffectType::Damage, HealthType::Enemy, HealthType::Ally, {enemy.health}},
        {"side all takes everyone", EffectType::Damage, HealthType::Enemy, HealthType::All,
         {full.health, b.health, enemy.health, a.health}},
    };
    for (const auto& row : rows) {
        SpellData spell;
        spell.Target = row.target;
        spell.Effects = {MakeEffect(row.first, 1, 0)};
        // GetTarget may remove entries from the list it receives, so each row works on its own
        // copy.
        auto candidates = all;
        auto target = EffectsManager::GetTarget(spell, row.casterSide, candidates, nullptr);
        ASSERT_NE(target, nullptr) << row.name;
        std::vector<Health*> got;
        for (auto& p : *target->Targets()) got.push_back(p.health.get());
        EXPECT_EQ(got, row.expected) << row.name;
    }
    // A spell without effects yields no target object at all, and neither does one whose first
    // effect is CastSpell.
    SpellData none;
    auto candidates = all;
    EXPECT_EQ(EffectsManager::GetTarget(none, HealthType::Ally, candidates, nullptr), nullptr);
    none.Effects = {MakeEffect(EffectType::CastSpell, 1, 0)};
    EXPECT_EQ(EffectsManager::GetTarget(none, HealthType::Ally, candidates, nullptr), nullptr);
    SpellData ignoring;
    ignoring.IgnoreCasterTarget = true;
    ignoring.Target = HealthType::Ally;
    ignoring.Effects = {MakeEffect(EffectType::Damage, 1, 0)};
    // The last argument is the caster's health. With IgnoreCasterTarget set, its pair is erased
    // from the list passed in, so four candidates become three.
    EffectsManager::GetTarget(ignoring, HealthType::Ally, candidates, b.health);
    EXPECT_EQ(candidates.size(), 3u);  // the caster's pair left the caller's list
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// The controller declares the parameters by name but has a single state and no transitions, and
// the test runs no frames. A trigger that has been set therefore stays set and can be read with
// GetBool.
TEST_F(CombatTest, HitDeathAndFallReachTheAnimator) {
    std::vector<std::string> problems;
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"Name":"Unit","Parameters":[{"Name":"Hitted","Kind":"Trigger"},
            {"Name":"Death","Kind":"Trigger"},{"Name":"Fall","Kind":"Trigger"},{"Name":"FallSpeed","Kind":"Float"}],
            "Layers":[{"Name":"Base","Default":"Idle","States":[{"Name":"Idle","Length":1,"Loop":true}]}]})"),
        [](const std::string&) { return nullptr; }, problems);
    // The first problem is read only when the assertion fails, which is when the list has an
    // entry.
    ASSERT_TRUE(problems.empty()) << problems[0];
    auto target = MakeUnit({.pushing = true, .name = "Target"});
    auto* animator = target.go->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    // The holder is added last, when the animator already has its controller.
    target.go->AddComponent<AnimatorHolder>();
    auto weak = MakeUnit({.name = "Weak"});
    auto pusher = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .name = "Pusher"});

    target.health->ChangeHealth(-1, weak.go, DamageType::None, false);
    EXPECT_FALSE(animator->GetBool("Hitted"));  // no pushing power
    // Both hits take 1 health, so only the attacker differs. The enemy entity's hit reaches the
    // animator and the ally entity's does not.
    target.health->ChangeHealth(-1, pusher.go, DamageType::None, false);
    EXPECT_TRUE(animator->GetBool("Hitted"));

    target.receiver->AddEffects({MakeEffect(EffectType::Earthquake, 0, 1)}, SourceData("Quake"), false);
    EXPECT_TRUE(animator->GetBool("Fall"));
    // The speed is drawn at random, so the test checks its range from 0.8 to 1.2 and does not
    // depend on the seed.
    EXPECT_GE(animator->GetFloat("FallSpeed"), 0.8f);
    EXPECT_LE(animator->GetFloat("FallSpeed"), 1.2f);

    target.health->Death();
    EXPECT_TRUE(animator->GetBool("Death"));
}

}  // namespace
}  // namespace qel::test
