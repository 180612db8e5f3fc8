/*
 * Drives a SpellCaster through whole casts and checks what it refuses, charges, announces and
 * cleans up. An animated cast passes through a wait for an animator state, then the hit that
 * delivers the spell, then its end; the tests step the engine by a chosen number of frames to stop
 * between those stages. Events are recorded through handlers, while mana, cooldowns, live zones
 * and log lines are read afterwards. Spell numbers refer to fixture data, so the expected costs
 * and times change with that data.
 */
#include "SpellTestSupport.h"
#include "combat/units/MeleUnit.h"
#include "core/save/SaveLoadDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qel::test {
namespace {

constexpr int kSelfHeal = 9201;       // None, no animation, cooldown 10, cost 5.7
constexpr int kCheapSelfHeal = 9202;  // None, no animation, cooldown 4, cost 0.9
constexpr int kStrike = 9203;         // TargetSplash on "SkillCast", speed-up 0.5, cooldown 3
constexpr int kZoneOnHit = 9204;
constexpr int kZoneThrown = 9205;
constexpr int kJumpThrough = 9206;
constexpr int kAuraTick = 9209;  // Aura, per tick 3, per use 7, cooldown 5
constexpr int kSplash = 9211;

SpellData WithCooldown(float seconds) {
    SpellData d;
    d.Cooldown = seconds;
    return d;
}

class CasterTest : public SpellTest {
protected:
    // The kCasterUnit entity carries a cooldown reduction, so expected times are shorter than the
    // spell data says: 10 s becomes 10 / 1.25 = 8 s. A caster made without an animator never
    // reaches the state its cast waits for.
    Caster MakeStandardCaster(bool animated = true) {
        UnitOptions o;
        o.entity = kCasterUnit;
        return MakeCaster(o, animated);
    }
    // Kept in the fixture because the row that starts a pending cast captures `this` and reads the
    // enemy that the loop has just replaced.
    Unit enemy;
};

TEST_F(CasterTest, RefusalsChangeNothingAndRaiseNothing) {
    struct Row {
        const char* name;
        int spell;
        bool withTarget;
        std::function<void(Caster&)> prepare;
    };
    // The mana row sits just below the price: a cost of 5.7 counts as 5, so 4 is too little.
    const Row rows[] = {
        {"dead caster", kSelfHeal, false, [](Caster& c) { c.unit.health->Death(); }},
        {"cooldown running", kSelfHeal, false, [](Caster& c) { c.caster->AddCoolDown(kSelfHeal, WithCooldown(3)); }},
        {"too little mana", kSelfHeal, false, [](Caster& c) { c.unit.mana->SetCurrentMana(4); }},
        {"no target in reach", kStrike, false, [](Caster&) {}},
        {"a cast already pending", kStrike, true,
         [this](Caster& c) { c.caster->StartCastSpellWithAnimation(kStrike, Source(c), Main(enemy), true, true, false); }},
        {"splash has no delivery", kSplash, true, [](Caster&) {}},
    };
    for (const auto& row : rows) {
        Caster c = MakeStandardCaster();
        c.unit.mana->SetCurrentMana(20);
        // At 40 the enemy lies outside the caster's search radius of 20, so the row that passes no
        // target to a strike finds nobody.
        enemy = MakeTarget(HealthType::Enemy, {0, 0, 40});
        row.prepare(c);
        int events = 0;
        // Handlers are added, and mana is read, after `prepare`: the cast that one row starts
        // beforehand and the mana that another row sets must not count as effects of the refused
        // cast.
        c.caster->OnCastSpell.Add(this, [&](int) { ++events; });
        c.caster->OnStartAnimation.Add(this, [&] { ++events; });
        const float mana = c.unit.mana->CurrentMana();
        EXPECT_FALSE(c.caster->StartCastSpellWithAnimation(row.spell, Source(c), row.withTarget ? Main(enemy) : nullptr,
                                                           false, false, false))
            << row.name;
        EXPECT_EQ(events, 0) << row.name;
        EXPECT_EQ(c.unit.mana->CurrentMana(), mana) << row.name;
    }
    EXPECT_TRUE(Logged("attack type Splash"));
}

TEST_F(CasterTest, CooldownsShrinkWithTheReductionAndEndTogetherInListOrder) {
    Caster c = MakeStandardCaster();  // characteristic 167 = 25
    c.caster->AddCoolDown(1, WithCooldown(10));
    EXPECT_FLOAT_EQ(c.caster->GetLeftCoolDownTime(1), 8);
    // The second cooldown of spell 1 is ignored: 50 would shrink to 40 s, yet spell 1 ends
    // together with spell 2 after 8 s. A zero cooldown adds no entry, so 3 is missing from the
    // list.
    c.caster->AddCoolDown(1, WithCooldown(50));  // one entry per spell
    c.caster->AddCoolDown(2, WithCooldown(10));
    c.caster->AddCoolDown(3, WithCooldown(0));
    EXPECT_EQ(c.caster->CoolDownIds(), (std::vector<int>{1, 2}));
    std::vector<int> ended;
    c.caster->OnEndCooldown.Add(this, [&](int id) { ended.push_back(id); });
    // 8 s are 480 frames; the checks fall at 478 and 481, which leaves slack for a sum of float
    // frame times that misses the exact frame.
    engine::Engine::RunFrames(Frames(8) - 2);
    EXPECT_TRUE(ended.empty());
    engine::Engine::RunFrames(3);
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));

    Caster plain = MakeCaster();  // no reduction
    plain.caster->AddCoolDown(1, WithCooldown(10));
    EXPECT_FLOAT_EQ(plain.caster->GetLeftCoolDownTime(1), 10);
}

TEST_F(CasterTest, CostsAreWholeNumbersAndASourceWithoutManaPaysNothing) {
    Caster c = MakeStandardCaster();
    // The fraction of a cost is dropped: 0.9 becomes 0 and passes without mana, 5.7 becomes 5 and
    // empties a pool of 5. Cooldowns are kept per spell, so the first cast does not hold up the
    // second.
    c.unit.mana->SetCurrentMana(0);
    EXPECT_TRUE(c.caster->CastSpell(kCheapSelfHeal, Source(c), nullptr, false, false, false));  // 0.9 is free
    c.unit.mana->SetCurrentMana(5);
    EXPECT_TRUE(c.caster->CastSpell(kSelfHeal, Source(c), nullptr, false, false, false));  // 5.7 takes 5
    EXPECT_EQ(c.unit.mana->CurrentMana(), 0);
    EXPECT_FLOAT_EQ(c.caster->GetLeftCoolDownTime(kSelfHeal), 8);

    UnitOptions o;
    // Without mana there is nothing to charge, and the cast goes through instead of being refused.
    o.mana = false;
    Caster poor = MakeCaster(o);
    EXPECT_TRUE(poor.caster->CastSpell(kSelfHeal, Source(poor), nullptr, false, false, false));
}

TEST_F(CasterTest, AnAuraTickPaysItsTickCostWithoutCooldownOrCastEvent) {
    Caster c = MakeStandardCaster();
    Unit ally = MakeTarget(HealthType::Ally, {0, 0, 2});
    c.unit.mana->SetCurrentMana(10);
    int casts = 0;
    c.caster->OnCastSpell.Add(this, [&](int) { ++casts; });
    // A tick pays 3 of the 10 mana, not the 7 of a full use, and leaves the 5 s cooldown
    // unstarted.
    EXPECT_TRUE(c.caster->CastSpell(kAuraTick, Source(c), Main(ally), true, false, true));
    EXPECT_EQ(c.unit.mana->CurrentMana(), 7);
    EXPECT_EQ(c.caster->GetLeftCoolDownTime(kAuraTick), 0);
    EXPECT_EQ(casts, 0);
    // Not a tick: the aura needs a holder, and this unit has none.
    EXPECT_FALSE(c.caster->CastSpell(kAuraTick, Source(c), nullptr, false, false, false));
    EXPECT_TRUE(Logged("has no aura holder"));
    // The 7 mana left would cover the cost per use, so the refusal comes from the lacking holder,
    // and it charges nothing.
    EXPECT_EQ(c.unit.mana->CurrentMana(), 7);
}

TEST_F(CasterTest, CastSpeedIsClampedAtBothEnds) {
    // The argument is a fraction and the speed is 1 plus it, held between 0.1 and 101: -0.95 would
    // give 0.05 and is raised to 0.1, 250 would give 251 and is cut to 101.
    const std::pair<float, float> rows[] = {{-0.95f, 0.1f}, {-0.9f, 0.1f}, {0.5f, 1.5f}, {250, 101}, {0, 1}};
    for (auto [percent, speed] : rows) EXPECT_FLOAT_EQ(SpellCaster::CastSpeed(percent), speed) << percent;
}

TEST_F(CasterTest, AnAnimatedCastWaitsStartsOnTheAnimatorAndDeliversOnHitInOrder) {
    Caster c = MakeStandardCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 5});
    const float before = target.health->CurrentHealth();
    std::vector<std::string> events;
    c.caster->OnStartAnimation.Add(this, [&] { events.push_back("start"); });
    c.caster->OnCastSpell.Add(this, [&](int) { events.push_back("cast"); });
    c.caster->OnEndAnimation.Add(this, [&] { events.push_back("end"); });
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kStrike, Source(c), Main(target), false, false, false));
    EXPECT_TRUE(c.animator->GetBool("IsAction"));
    EXPECT_TRUE(c.caster->WaitingForState());
    // The wait lasts 12 frames here: after 11 the caster still waits, and the next one ends it.
    // The speed read after that is 1 + 0.5 = 1.5, from the spell's speed-up.
    engine::Engine::RunFrames(Frames(0.2) - 1);
    EXPECT_TRUE(c.caster->WaitingForState());
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(c.caster->WaitingForState());
    EXPECT_FLOAT_EQ(c.animator->GetFloat("CastSpeed"), 1.5f);
    // Four seconds let the animation send its own hit and finish, so delivery and end come without
    // help from the test.
    engine::Engine::RunFrames(Frames(4));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "cast", "end"}));
    EXPECT_LT(target.health->CurrentHealth(), before);
    EXPECT_FALSE(c.animator->GetBool("IsAction"));
    EXPECT_EQ(c.caster->CurrentSpellCast(), nullptr);
}

TEST_F(CasterTest, ABattleUnitThatMustStandWaitsForIdleAndIdleEndsItsCast) {
    struct Row {
        bool battleUnit;
        int spell;
        const char* state;
        int layer;
    };
    // Idle on layer 0 is awaited when both conditions hold: a battle unit and spell 9212. A plain
    // unit with 9212, or a battle unit with kSelfHeal + 2, which is kStrike, waits for None on
    // layer 1.
    for (auto row : {Row{true, 9212, "Idle", 0}, Row{false, 9212, "None", 1}, Row{true, kSelfHeal + 2, "None", 1}}) {
        UnitOptions o;
        o.entity = kCasterUnit;
        Unit u = MakeUnit(o);
        // The unit is put together by hand instead of with MakeCaster, so that the battle unit
        // component is there before the caster joins.
        if (row.battleUnit) u.go->AddComponent<MeleUnit>();
        auto* caster = u.go->AddComponent<SpellCaster>();
        Caster c{u, caster};
        Unit target = MakeTarget(HealthType::Enemy, {0, 0, 3});
        ASSERT_TRUE(caster->StartCastSpellWithAnimation(row.spell, Source(c), Main(target), true, true, false));
        EXPECT_EQ(caster->CurrentSpellCast()->WaitAnimationState, row.state);
        EXPECT_EQ(caster->CurrentSpellCast()->WaitAnimationLayerIndex, row.layer);
        if (row.battleUnit) {
            // Going to Idle ends the cast of both battle units, whichever state the cast was
            // waiting for.
            u.go->GetComponent<BattleUnitBase>()->SetState(BattleUnitState::Idle);
            EXPECT_EQ(caster->CurrentSpellCast(), nullptr);
        }
    }
}

TEST_F(CasterTest, ASecondHitIsIgnoredAndDeathWhileWaitingEndsTheCast) {
    Caster c = MakeStandardCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 5});
    int casts = 0, ends = 0;
    c.caster->OnCastSpell.Add(this, [&](int) { ++casts; });
    c.caster->OnEndAnimation.Add(this, [&] { ++ends; });
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kStrike, Source(c), Main(target), true, false, false));
    c.events->SendAnimationEvent("Hit");  // still waiting: not the cast's hit
    EXPECT_EQ(casts, 0);
    // These 12 frames end the wait, so the next hit delivers and the one after it is only logged.
    engine::Engine::RunFrames(Frames(0.2));
    c.events->SendAnimationEvent("Hit");
    c.events->SendAnimationEvent("Hit");
    EXPECT_EQ(casts, 1);
    EXPECT_TRUE(Logged("Something wrong, double cast"));
    c.caster->StopCasting();
    EXPECT_EQ(ends, 1);

    // With these flags the same spell starts again right after its delivery, so its cooldown of 3
    // does not stop it. Death then ends the cast before a hit counts: one more end event, no
    // further cast event.
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kStrike, Source(c), Main(target), true, false, false));
    c.unit.health->Death();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(c.caster->CurrentSpellCast(), nullptr);
    EXPECT_EQ(casts, 1);
}

TEST_F(CasterTest, ACastThatNeverReachesItsStateEndsAfterFiveSecondsUndelivered) {
    Caster c = MakeStandardCaster(false);  // no animator: the wait state never shows
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 5});
    int ends = 0;
    c.caster->OnEndAnimation.Add(this, [&] { ++ends; });
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kStrike, Source(c), Main(target), false, false, false));
    // 299 frames stay below the limit of 5 s, and 301 pass it.
    engine::Engine::RunFrames(Frames(5) - 1);
    EXPECT_EQ(ends, 0);
    engine::Engine::RunFrames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Logged("Something wrong:{\"CurrentCastDuration\":"));
    // The cooldown belongs to the delivery, so a cast that ends without one leaves the spell
    // ready.
    EXPECT_EQ(c.caster->GetLeftCoolDownTime(kStrike), 0);
}

TEST_F(CasterTest, ZonesAreMadeAtTheAnimationStartUnlessThrown) {
    const std::pair<int, bool> rows[] = {{kZoneOnHit, true}, {kJumpThrough, true}, {kZoneThrown, false}};
    for (auto [spell, early] : rows) {
        Caster c = MakeStandardCaster();
        Unit target = MakeTarget(HealthType::Enemy, {0, 0, 5});
        ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(spell, Source(c), Main(target), true, true, false));
        // Past the wait but before the hit: a zone found now was made at the animation start, and
        // a thrown one does not exist yet.
        engine::Engine::RunFrames(Frames(0.2));
        ASSERT_NE(c.caster->CurrentSpellCast(), nullptr);
        EXPECT_EQ(static_cast<bool>(c.caster->CurrentSpellCast()->SpellZone), early) << spell;
        c.caster->StopCasting();
        EXPECT_TRUE(Live<SpellZone>().empty()) << spell;  // an undelivered cast leaves no zone
    }
}

TEST_F(CasterTest, ARefusedDeliveryAtTheHitTakesItsEarlyZoneAway) {
    Caster c = MakeStandardCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 5});
    int ends = 0;
    c.caster->OnEndAnimation.Add(this, [&] { ++ends; });
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kZoneOnHit, Source(c), Main(target), true, true, false));
    engine::Engine::RunFrames(Frames(0.2));
    ASSERT_EQ(Live<SpellZone>().size(), 1u);
    target.health->Death();  // the zone at the target is refused at the hit
    // Three seconds carry the cast past its hit. The end event still comes, once, although nothing
    // is delivered.
    engine::Engine::RunFrames(Frames(3));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Live<SpellZone>().empty());
}

TEST_F(CasterTest, SavedCooldownsAreCheckedOnLoad) {
    struct Row {
        const char* name;
        std::vector<int> ids;
        std::vector<float> times;
        std::vector<int> keptIds;
        std::vector<float> keptTimes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ids and times pair by index, so lists of unequal length are dropped whole; otherwise entries
    // are judged one by one. A time of 1e9 is cut to the spell's own 10, while 2 is below its
    // limit of 4 and stays. Of two entries for one spell the first wins, so 4 is kept and 5 is
    // not.
    const Row rows[] = {
        {"unequal lengths", {kSelfHeal, kCheapSelfHeal}, {3}, {}, {}},
        {"not finite or not above zero", {kSelfHeal, kCheapSelfHeal, kStrike}, {nan, -1, 0}, {}, {}},
        {"longer than the spell's own", {kSelfHeal, kCheapSelfHeal}, {1e9f, 2}, {kSelfHeal, kCheapSelfHeal}, {10, 2}},
        {"a spell without cooldown or twice", {kAuraTick + 1000, kSelfHeal, kSelfHeal}, {3, 4, 5}, {kSelfHeal}, {4}},
    };
    for (const auto& row : rows) {
        // Both keys are the caster's saveKey plus a suffix, so the saveKey set below must equal
        // this prefix before Load runs.
        SaveLoadDataManager::Save("casterSavecoolDownIds", row.ids);
        SaveLoadDataManager::Save("casterSavecoolDowns", row.times);
        UnitOptions o;
        Caster c = MakeCaster(o);
        c.caster->saveKey = "casterSave";
        c.caster->Load();
        EXPECT_EQ(c.caster->CoolDownIds(), row.keptIds) << row.name;
        EXPECT_EQ(c.caster->CoolDowns(), row.keptTimes) << row.name;
    }
}

}  // namespace
}  // namespace qel::test
