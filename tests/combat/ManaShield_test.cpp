// The shield's pooled capacity and its removal rule; the mana pool, its regeneration and save.
#include "CombatTestSupport.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Time.h"

#include <limits>

namespace qel::test {
namespace {

// One case: shields are added in the listed order, then the hit, then one removal. The hit is
// given as a positive amount and negated at the call. The current and max fields are the
// capacities expected after the removal.
struct RemovalRow {
    const char* name;
    std::vector<std::pair<const char*, float>> shields;
    float hit;
    const char* removed;
    float current, max;
};

class ShieldRemovalRows : public CombatTest, public ::testing::WithParamInterface<RemovalRow> {};

// Removing a source lowers the maximum by its capacity and forgives the damage that source could
// have absorbed. What it cannot cover stays charged to the others.
TEST_P(ShieldRemovalRows, AbsorbedDamageCountsAgainstTheRemovedSourceFirst) {
    const auto& row = GetParam();
    auto* go = engine::GameObject::Create("Shielded");
    auto* shield = go->AddComponent<Shield>();
    auto* end = go->AddComponent<engine::ParticleSystem>();
    // The system is silenced first, so that playing at the end can only mean the shield started
    // it.
    end->Stop(true);
    shield->onShieldEndEffect = end;
    for (auto [id, c] : row.shields) shield->AddShield(id, c);
    shield->UpdateShieldCapacity(-row.hit);
    shield->RemoveShield(row.removed);
    EXPECT_NEAR(shield->CurrentShieldCapacity(), row.current, 1e-4);
    EXPECT_NEAR(shield->MaxShieldCapacity(), row.max, 1e-4);
    // The end effect has to play exactly when no capacity is left, so the rows with 30 or 50
    // remaining also prove it stays quiet.
    EXPECT_EQ(end->isPlaying(), row.current == 0);
}

// With A 100 and B 50, a hit of 120 leaves 30. Removing A sets 100 of the hit against A and 20
// against B: 50 - 20 = 30. Removing B sets 50 against B and 70 against A: 100 - 70 = 30. After a
// hit of 30, A covers it whole and B keeps its 50. In the last row the hit has already broken the
// shield, so the removal must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShieldRemovalRows,
    ::testing::Values(RemovalRow{"big_removed_after_deep_hit", {{"A", 100}, {"B", 50}}, 120, "A", 30, 50},
                      RemovalRow{"small_removed_after_deep_hit", {{"A", 100}, {"B", 50}}, 120, "B", 30, 100},
                      RemovalRow{"big_removed_after_light_hit", {{"A", 100}, {"B", 50}}, 30, "A", 50, 50},
                      RemovalRow{"only_shield_removed", {{"A", 100}}, 40, "A", 0, 0},
                      RemovalRow{"broken_shield_has_no_entry", {{"A", 100}}, 150, "A", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, ZeroCapacityShieldStartsAndEndsAtOnce) {
    auto* go = engine::GameObject::Create("Shielded");
    auto* shield = go->AddComponent<Shield>();
    auto* glow = go->AddComponent<engine::ParticleSystem>();
    glow->Stop(true);
    // The child is created after the explicit stop and so is still playing. Only a stop from the
    // shield that reaches children can silence it.
    auto* spark = engine::GameObject::Create("Spark", go->transform())->AddComponent<engine::ParticleSystem>();
    ASSERT_TRUE(spark->isPlaying());
    shield->activeShieldEffect = glow;
    shield->AddShield("A", 0);
    EXPECT_EQ(shield->CurrentShieldCapacity(), 0);
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_FALSE(spark->isPlaying());  // stopped with its children
    EXPECT_FALSE(shield->HasShield("A"));
}

// The change event reports what was applied, not what was asked: from 98 a regeneration of 5 gives
// 2, and at the maximum a tick still reports, with 0. Spending clamps at 0.
TEST_F(CombatTest, ManaRegeneratesSpendsAndKeepsItsFraction) {
    auto u = MakeUnit();  // maximum 100, regeneration 5
    auto* mana = u.mana;
    std::vector<float> changes;
    mana->OnUpdate.Add(engine::HandlerKey(this), [&](float d) { changes.push_back(d); });
    mana->ChangeValue(-2);
    // Steps frames until the next change is reported. Clearing first drops earlier changes such as
    // the -2, and the limit of 120 frames turns missing regeneration into -1, a failed check,
    // instead of an endless loop.
    auto nextTick = [&] {
        changes.clear();
        for (int i = 0; i < 120 && changes.empty(); ++i) engine::Engine::Frame();
        return changes.empty() ? -1.0f : changes[0];
    };
    EXPECT_NEAR(nextTick(), 2, 1e-4);
    EXPECT_NEAR(mana->CurrentMana(), 100, 1e-4);
    EXPECT_NEAR(nextTick(), 0, 1e-4);
    mana->ChangeValue(-500);
    EXPECT_EQ(mana->CurrentMana(), 0);
}

TEST_F(CombatTest, ManaLoadsItsSavedFractionWhoeverReadsTheStatsFirst) {
    struct Row {
        const char* name;
        std::optional<float> saved;
        bool healthFirst;  // Health reads the stats before Mana does
        float mana;
    } rows[] = {
        {"half, mana reads first", 0.5f, false, 50},
        {"half, health reads first", 0.5f, true, 50},
        {"zero is full", 0.0f, true, 100},
        {"NaN is full", std::numeric_limits<float>::quiet_NaN(), true, 100},
        {"above 1 is full", 4.0f, true, 100},
    };
    for (const auto& row : rows) {
        // Each row starts from an empty slot, whatever an earlier row left under the key.
        SaveLoadDataManager::RemoveKey("Pool");
        if (row.saved) SaveLoadDataManager::Save("Pool", *row.saved);
        engine::GameObject* go;
        Mana* mana;
        {
            // The ID and the save key are filled in while the scope is open, and the mana is read
            // only after it closes.
            engine::BuildScope scope;
            go = engine::GameObject::Create("Saved");
            go->AddComponent<IDComponent>()->ID = kAlly;
            go->AddComponent<Characteristics>();
            if (row.healthFirst) go->AddComponent<Health>();
            mana = go->AddComponent<Mana>();
            mana->saveKey = "Pool";
        }
        // The save holds a fraction of the maximum, so 0.5 of 100 gives 50. Zero, NaN and values
        // above 1 load as a full pool.
        EXPECT_NEAR(mana->CurrentMana(), row.mana, 1e-3) << row.name;
        // Destroyed at once, so that two units with the same ID and save key never exist together.
        engine::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace qel::test
