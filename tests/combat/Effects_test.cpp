// Effects on receivers: stacking, ticking on game time, source-wide removal and the books.
#include "CombatTestSupport.h"
#include "combat/effects/EffectsManager.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace qel::test {
namespace {

// 10 damage a tick, power ignored, no damage type (the ally has no resistance to it).
EffectData Dot(float duration, StackingType stacking = StackingType::UpdateAllEffect, int maxStack = 0) {
    auto e = MakeEffect(EffectType::Damage, 10, duration, stacking, maxStack);
    e.IgnorePower = true;
    return e;
}

// The last four fields are expectations. The applications follow one another with no game time
// between them, so the time left is the full duration and the damage comes purely from the
// immediate ticks.
struct StackRow {
    const char* name;
    StackingType type;
    int maxStack;
    int applications;
    int count;
    float value;
    float left;
    float damage;  // ticked at once on every application
};

class StackingRows : public CombatTest, public ::testing::WithParamInterface<StackRow> {};

TEST_P(StackingRows, ReapplicationFollowsTheStackingType) {
    const auto& row = GetParam();
    auto u = MakeUnit();
    SourceData source("Spell_1");
    // The source and the index within the list identify an effect, so repeating the same call
    // counts as a reapplication rather than a second effect.
    for (int i = 0; i < row.applications; ++i) u.receiver->AddEffects({Dot(5, row.type, row.maxStack)}, source, false);
    auto effect = u.receiver->GetActiveEffect("Spell_1", 0);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->StackingCount, row.count);
    EXPECT_NEAR(effect->EffectData.Value, row.value, 1e-4);
    EXPECT_NEAR(effect->LeftTime(), row.left, 1e-4);
    // The ally starts at its maximum of 200, so the difference is the total damage taken.
    EXPECT_NEAR(200 - u.health->CurrentHealth(), row.damage, 1e-3);
    EXPECT_EQ(u.receiver->GetAllEffects().size(), 1u);
}

// At the limit the value stops growing but the tick still lands. For add_value_at_limit the four
// applications hit for 10, 20, 30 and 30, which makes 90. For add_all_at_limit they hit for 10, 20
// and 20, which makes 50, and the duration stops at 5 + 5 = 10. A limit of zero leaves the value
// at 10, so two applications deal 20.
INSTANTIATE_TEST_SUITE_P(
    Rows, StackingRows,
    ::testing::Values(StackRow{"update_all", StackingType::UpdateAllEffect, 3, 2, 1, 10, 5, 20},
                      StackRow{"update_value", StackingType::UpdateValue, 3, 2, 1, 10, 5, 20},
                      StackRow{"update_duration", StackingType::UpdateDuration, 3, 2, 1, 10, 5, 20},
                      StackRow{"add_value", StackingType::AddValue, 3, 2, 2, 20, 5, 30},
                      StackRow{"add_value_at_limit", StackingType::AddValue, 3, 4, 3, 30, 5, 90},
                      StackRow{"add_value_limit_zero", StackingType::AddValue, 0, 2, 1, 10, 5, 20},
                      StackRow{"add_duration", StackingType::AddDuration, 3, 2, 2, 10, 10, 20},
                      StackRow{"add_all_at_limit", StackingType::AddAllValues, 2, 3, 2, 20, 10, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// The first application alone would end at 2 s. The second, at 1.5 s, moves the end to 3.5 s
// although the limit of 1 keeps the count unchanged. The checks at 2.5 s and 3.7 s fall on either
// side of that new end.
TEST_F(CombatTest, ReapplicationAtTheLimitRestartsTheEndTimer) {
    auto u = MakeUnit();
    // The value is 0 because the change to the characteristic comes from the attached boost list:
    // 100 + 10 = 110 while the effect lasts.
    auto change = MakeEffect(EffectType::CharacteristicChange, 0, 2, StackingType::AddValue, 1);
    auto boosts = std::make_shared<CharacteristicBoostList>();
    boosts->Boosts.push_back({});
    boosts->Boosts[0].CharacteristicID = 3;
    boosts->Boosts[0].Value = 10;
    change.AdditionalComponents.push_back(boosts);
    SourceData source("Spell_2");
    u.receiver->AddEffects({change}, source, false);
    engine::Engine::RunSeconds(1.5);
    u.receiver->AddEffects({change}, source, false);
    EXPECT_EQ(u.receiver->GetActiveEffect("Spell_2", 0)->StackingCount, 1);
    engine::Engine::RunSeconds(1.0);  // 2.5 s after the first, 1 s after the second
    EXPECT_NEAR(u.stats->GetCharacteristic(3), 110, 1e-3);
    engine::Engine::RunSeconds(1.2);
    EXPECT_NEAR(u.stats->GetCharacteristic(3), 100, 1e-3);
    EXPECT_EQ(u.receiver->GetActiveEffect("Spell_2", 0), nullptr);
}

// A lasting effect ticks on application and then once a second, with no tick at the very end: a
// duration of 3 gives three ticks, or 30 damage. A negative duration has no end, so 5.5 s holds
// the ticks at 0 to 5, or 60 damage.
TEST_F(CombatTest, TicksOnGameTime) {
    struct Row {
        const char* name;
        float duration;
        bool skipTick;
        double seconds;
        float damage;
        bool kept;
    } rows[] = {
        {"timed ticks at 0, 1 and 2", 3, false, 3.2, 30, false},
        {"first periodic tick after one second", 3, false, 0.9, 10, true},
        {"skip tick waits a period", 3, true, 0.9, 0, true},
        {"negative lasts", -1, false, 5.5, 60, true},
        {"instant ticks once", 0, false, 2.0, 10, false},
        {"instant skip tick does nothing", 0, true, 2.0, 0, false},
    };
    for (const auto& row : rows) {
        auto u = MakeUnit({.name = row.name});
        auto dot = Dot(row.duration);
        dot.SkipTickOnAply = row.skipTick;
        u.receiver->AddEffects({dot}, SourceData("Spell_3"), false);
        engine::Engine::RunSeconds(row.seconds);
        EXPECT_NEAR(200 - u.health->CurrentHealth(), row.damage, 1e-3) << row.name;
        EXPECT_EQ(u.receiver->GetActiveEffect("Spell_3", 0) != nullptr, row.kept) << row.name;
        // The rows share one source id, so the unit goes before the next row applies the effect
        // again.
        engine::DestroyImmediate(u.go);
    }
}

// The 10 damage comes from the tick on application, before the pause. The 5 s run is longer than
// the effect's 3 s, so a timer that ignored the time scale would have ended it.
TEST_F(CombatTest, PausedGameStopsTicksAndTimers) {
    auto u = MakeUnit();
    u.receiver->AddEffects({Dot(3)}, SourceData("Spell_4"), false);
    engine::Time::setTimeScale(0);
    engine::Engine::RunSeconds(5);
    EXPECT_NEAR(u.health->CurrentHealth(), 190, 1e-3);
    EXPECT_NE(u.receiver->GetActiveEffect("Spell_4", 0), nullptr);
    // The time scale is shared by the whole engine, so it goes back to 1 before the test ends.
    engine::Time::setTimeScale(1);
}

// The third argument of AddEffects decides the outcome. A plain source is dropped when its caster
// dies, after one tick, which leaves 190. One that outlives its spell runs its full 3 s and ticks
// three times, which leaves 170.
TEST_F(CombatTest, CasterDeathSkipsSourcesThatOutliveTheirSpell) {
    for (bool outlives : {false, true}) {
        auto ally = MakeUnit({.name = "Target"});
        auto enemy = MakeUnit({.entity = kEnemy, .side = HealthType::Enemy, .name = "Caster"});
        // Units of the first pass stay in the scene, so each pass uses its own id and its own
        // caster. That keeps the list of the caster's sources at exactly one entry.
        const std::string id = outlives ? "Outlives" : "Plain";
        SourceData source(id, enemy.health, false, 0);
        auto dot = Dot(3);
        ally.receiver->AddEffects({dot}, source, outlives);
        EXPECT_EQ(EffectsManager::CasterSourceIds(enemy.health), std::vector<std::string>{id});
        EffectsManager::OnDeathCaster(enemy.health);
        EXPECT_EQ(ally.receiver->GetActiveEffect(id, 0) != nullptr, outlives);
        EXPECT_FALSE(EffectsManager::IsIgnored(id));  // consumed by the removal
        engine::Engine::RunSeconds(3.2);
        EXPECT_EQ(ally.receiver->GetActiveEffect(id, 0), nullptr);
        EXPECT_NEAR(ally.health->CurrentHealth(), outlives ? 170 : 190, 1e-3);
    }
}

// A negative duration means the effect stays until something removes it, which conflicts with
// outliving the spell. The receiver logs the problem and records nothing.
TEST_F(CombatTest, UntilRemovedCannotOutliveItsSpell) {
    auto u = MakeUnit();
    engine::LogCapture log;
    u.receiver->AddEffects({Dot(-1)}, SourceData("Spell_5"), true);
    EXPECT_TRUE(log.Contains("Wrong Effect Data Duration!!!"));
    EXPECT_EQ(u.receiver->GetActiveEffect("Spell_5", 0), nullptr);
}

TEST_F(CombatTest, TwoIndicesOfOneSourceGoInOneRemoval) {
    auto u = MakeUnit();
    auto view = Dot(5);
    view.ParticleEffect = kParticleTemplate;
    u.receiver->AddEffects({view, view}, SourceData("Spell_6"), false);
    // The books count entries per source, one for each effect in the list. After removal the
    // answer is -1, not 0, because the source itself is no longer known.
    EXPECT_EQ(EffectsManager::ReceiverEntries("Spell_6"), 2);
    EXPECT_EQ(u.receiver->ViewCount(kParticleTemplate), 2);
    auto* shown = u.receiver->View(kParticleTemplate);
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->transform()->position().y, 1.0f, 1e-4);  // half the unit's height
    EffectsManager::RemoveEffects("Spell_6");
    EXPECT_EQ(EffectsManager::ReceiverEntries("Spell_6"), -1);
    EXPECT_TRUE(u.receiver->GetAllEffects().empty());
    EXPECT_EQ(u.receiver->ViewCount(kParticleTemplate), 0);
    EXPECT_FALSE(shown->activeInHierarchy());  // back in its pool
    engine::LogCapture log;
    // Removing a source the receiver does not hold is reported in the log.
    u.receiver->RemoveEffects("Spell_6");
    EXPECT_TRUE(log.Contains("holds no effect of Spell_6"));
}

// The drainer drops to 100 and gets back the full 10 of the first tick, because an AdditionalValue
// of 1 returns everything taken. Any tick after the target is destroyed would lift it above 110.
TEST_F(CombatTest, DestroyedReceiverStopsItsEffectsAndLeavesTheBooks) {
    auto target = MakeUnit({.name = "Target"});
    auto drainer = MakeUnit({.name = "Drainer"});
    drainer.health->ChangeHealth(-100, nullptr, DamageType::None, false);
    auto drain = MakeEffect(EffectType::Vampirism, 10, 5);
    drain.IgnorePower = true;
    drain.AdditionalValue = 1;
    SourceData source("Drain", drainer.health, false, 0);
    target.receiver->AddEffects({drain, Dot(5)}, source, false);
    EXPECT_EQ(EffectsManager::TickingCount(), 2u);
    engine::Destroy(target.go);
    engine::Engine::RunSeconds(6);
    EXPECT_EQ(EffectsManager::TickingCount(), 0u);
    EXPECT_EQ(EffectsManager::ReceiverEntries("Drain"), -1);
    EXPECT_NEAR(drainer.health->CurrentHealth(), 110, 1e-3);  // only the first tick drained

    // A drain whose source is gone heals no one.
    auto other = MakeUnit({.name = "Other"});
    // The drain keeps hurting its target after the source is gone: ticks at 0, 1 and 2 s take 30
    // from 200.
    auto gone = MakeUnit({.name = "Gone"});
    other.receiver->AddEffects({drain}, SourceData("Drain2", gone.health, false, 0), false);
    engine::Destroy(gone.go);
    engine::Engine::RunSeconds(2.1);
    EXPECT_NEAR(other.health->CurrentHealth(), 170, 1e-3);
}

TEST_F(CombatTest, DeadHolderLosesEveryEffect) {
    auto u = MakeUnit();
    auto shield = MakeEffect(EffectType::Shield, 50, 10);
    shield.IgnorePower = true;
    auto view = Dot(10);
    view.ParticleEffect = kParticleTemplate;
    u.receiver->AddEffects({shield, view}, SourceData("A"), false);
    // This source outlives its spell, yet that flag protects it from the caster's death and not
    // from the holder's.
    u.receiver->AddEffects({Dot(10)}, SourceData("B"), true);
    ASSERT_EQ(u.receiver->GetAllEffects().size(), 3u);
    // The hit is far larger than the 200 health and the 50 shield together, so it kills whatever
    // the earlier ticks have taken.
    u.health->ChangeHealth(-1000, nullptr, DamageType::None, false);
    EXPECT_TRUE(u.receiver->GetAllEffects().empty());
    EXPECT_EQ(u.shield->MaxShieldCapacity(), 0);
    EXPECT_EQ(u.receiver->ViewCount(kParticleTemplate), 0);
    // Two colliders have to go off: the receiver's own on the child object and the capsule on the
    // unit itself.
    EXPECT_FALSE(u.receiver->Collider()->enabled());
    EXPECT_FALSE(u.go->GetComponent<engine::Collider>()->enabled());
    // Nothing reaches a dead holder.
    u.receiver->AddEffects({Dot(10)}, SourceData("C"), false);
    EXPECT_TRUE(u.receiver->GetAllEffects().empty());
}

// An effect type without a handler is logged and leaves no record, and an empty list leaves none
// either.
TEST_F(CombatTest, TypesWithoutAHandlerCreateNothing) {
    auto u = MakeUnit();
    engine::LogCapture log;
    u.receiver->AddEffects({MakeEffect(EffectType::CastSpell, 1, 5)}, SourceData("Cast"), false);
    EXPECT_TRUE(u.receiver->GetAllEffects().empty());
    EXPECT_TRUE(log.Contains("no handler"));
    u.receiver->AddEffects({}, SourceData("Nothing"), false);
    EXPECT_TRUE(u.receiver->GetAllEffects().empty());
}

}  // namespace
}  // namespace qel::test
