// Stats from boosts: the value rules, the source registry, the events and the power multiplier.
#include "CombatTestSupport.h"
#include "combat/stats/CharacteristicsPowerMultiplier.h"
#include "engine/Log.h"

#include <gmock/gmock.h>

namespace qel::test {
namespace {

// Percent is a fraction: -0.5 takes half away. Left out, it is 0 and the boost is a flat amount
// only.
CharacteristicBoostValue B(int id, float value, float percent = 0) {
    CharacteristicBoostValue b;
    b.CharacteristicID = id;
    b.Value = value;
    b.PercentValue = percent;
    return b;
}

using CharacteristicsTest = CombatTest;

// Each inner list of extraSources becomes one source of its own, which matters because debuffs
// from separate sources combine by rule and are not just summed.
struct ValueRow {
    const char* name;
    int id;                                      // the stat read
    std::vector<std::vector<CharacteristicBoostValue>> extraSources;  // added after the entity's own
    float expected;
};

class CharacteristicValueRows : public CombatTest, public ::testing::WithParamInterface<ValueRow> {};

// Flat values are summed first, then raised by the bonus, then cut by the debuffs: (100 + 20) *
// 1.2 * 0.5 = 72, and a second debuff of -0.2 makes it 57.6. For id 7002 only the largest debuff
// counts, so 120 * 0.5 = 60. The resistance rows fit 100 * x / (x + 25): 25 reads 50 and 100 reads
// 80.
TEST_P(CharacteristicValueRows, ReadsTheComputedValue) {
    const auto& row = GetParam();
    auto u = MakeUnit({.entity = kStatsUnit});
    int n = 0;
    // The counter gives each list a fresh id, since a source id already in use is refused.
    for (const auto& boosts : row.extraSources) u.stats->AddBoost("Extra" + std::to_string(n++), boosts, true);
    EXPECT_NEAR(u.stats->GetCharacteristic(row.id), row.expected, 1e-4) << row.name;
}

// The stats unit's entity gives id 1 {100, +0.2}, id 7001 60 (capped at 50), id 7002 100
// (MaxPercent), id 7003 1 (minimum 5).
INSTANTIATE_TEST_SUITE_P(
    Rows, CharacteristicValueRows,
    ::testing::Values(
        ValueRow{"one debuff", 1, {{B(1, 20, -0.5f)}}, 72},
        ValueRow{"two debuffs multiply", 1, {{B(1, 20, -0.5f)}, {B(1, 0, -0.2f)}}, 57.6f},
        ValueRow{"only the largest debuff", 7002, {{B(7002, 20, -0.5f)}, {B(7002, 0, -0.2f)}}, 60},
        ValueRow{"negative sum clamps to 0", 3, {{B(3, -50)}}, 0},
        ValueRow{"maximum caps", 7001, {}, 50},
        ValueRow{"maximum 0 is no limit", 1, {{B(1, 1000)}}, 1320},
        ValueRow{"minimum lifts", 7003, {}, 5},
        ValueRow{"resistance 25 reads 50", 16, {{B(16, 25)}}, 50},
        ValueRow{"resistance 100 reads 80", 15, {{B(15, 100)}}, 80},
        ValueRow{"resistance 0 reads 0", 15, {{B(15, 0)}}, 0},
        ValueRow{"a missing stat reads 0", 999, {}, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so names must also stay
        // distinct after the replacement. The cast matters because isalnum is undefined for
        // negative char values.
        std::string n = info.param.name;
        for (auto& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(CharacteristicsTest, LastSourceRemovedReadsTheMinimum) {
    auto u = MakeUnit({.entity = kStatsUnit});
    // Takes away the entity's own boosts, the only source here. Id 1 then falls to 0, while id
    // 7003 still reads its minimum of 5.
    u.stats->RemoveBoost(Characteristics::DEFAULT_SOURCE_ID, true);
    EXPECT_EQ(u.stats->GetCharacteristic(1), 0);
    EXPECT_EQ(u.stats->GetCharacteristic(7003), 5);
    EXPECT_EQ(u.stats->GetAllCharacteristics().count(1), 1u);  // the stat stays
}

TEST_F(CharacteristicsTest, RegistryRefusalsLeaveTheStateAlone) {
    auto u = MakeUnit({.entity = kStatsUnit});
    engine::LogCapture log;
    std::vector<std::vector<int>> events;
    u.stats->OnUpdate.Add(engine::HandlerKey(this), [&](const std::vector<int>& ids) { events.push_back(ids); });

    // Only this boost counts: (100 + 10) * 1.2 = 132. Had the second "A" replaced it, the stat
    // would read 238.8.
    u.stats->AddBoost("A", std::vector{B(1, 10)}, true);
    u.stats->AddBoost("A", std::vector{B(1, 99)}, true);
    u.stats->RemoveBoost("Nobody", true);
    u.stats->UpdateBoost("Nobody", {B(1, 5)});
    // Unlike the refused calls, a null list does register its source and raises an event, with no
    // ids in it.
    u.stats->AddBoost("Null", nullptr, true);

    EXPECT_NEAR(u.stats->GetCharacteristic(1), 132, 1e-4);
    EXPECT_TRUE(log.Contains("SourceId already exists : A"));
    EXPECT_EQ(log.Count("SourceId does not exists : Nobody"), 2);
    EXPECT_TRUE(u.stats->IsContainsBoost("Null"));
    ASSERT_EQ(events.size(), 2u);  // A, then the null list with no ids
    EXPECT_THAT(events[0], ::testing::ElementsAre(1));
    EXPECT_TRUE(events[1].empty());
}

TEST_F(CharacteristicsTest, FirstReadRaisesTheDefaultSourceEventOnce) {
    auto u = MakeUnit({.entity = kStatsUnit, .shield = false, .mana = false});
    // Health read the stats when it was made; a fresh Characteristics shows the first read.
    auto* go = engine::GameObject::Create("Plain");
    // Same entity but no health component, so nothing reads the stats before the test does and the
    // handler is in place for the first read.
    go->AddComponent<IDComponent>()->ID = kStatsUnit;
    auto* stats = go->AddComponent<Characteristics>();
    std::vector<std::vector<int>> events;
    stats->OnUpdate.Add(engine::HandlerKey(this), [&](const std::vector<int>& ids) { events.push_back(ids); });
    EXPECT_FALSE(stats->IsInitialized());
    stats->GetCharacteristic(1);
    stats->GetCharacteristic(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0], ::testing::ElementsAre(1, 3, 7001, 7002, 7003));
    EXPECT_TRUE(u.stats->IsInitialized());
}

TEST_F(CharacteristicsTest, UpdateBoostReportsNewIdsThenOldOnlyIds) {
    auto u = MakeUnit();
    u.stats->AddBoost("Item", std::vector{B(1, 100), B(8, 50)}, true);
    ASSERT_NEAR(u.health->CurrentHealth(), 300, 1e-3);
    std::vector<int> reported;
    // Added after the first AddBoost, so it records the update alone.
    u.stats->OnUpdate.Add(engine::HandlerKey(this), [&](const std::vector<int>& ids) { reported = ids; });
    // The boost moves from maximum health to power: health must not keep the old maximum.
    u.stats->UpdateBoost("Item", {B(3, 10), B(8, 60)});
    // New ids come first in list order, then those only the old list had. Without the trailing 1,
    // health would not learn that its bonus is gone and would stay at 300.
    EXPECT_THAT(reported, ::testing::ElementsAre(3, 8, 1));
    EXPECT_NEAR(u.health->MaxHealth(), 200, 1e-3);
    EXPECT_NEAR(u.health->CurrentHealth(), 200, 1e-3);
}

TEST_F(CharacteristicsTest, PowerMultiplierAddsAndReplaces) {
    engine::GameObject* go;
    CharacteristicsPowerMultiplier* m;
    Characteristics* stats;
    {
        // The scope holds back waking until it closes, so the ID and Multiplier are set by then.
        // The pointers are declared outside because the checks come after it.
        engine::BuildScope scope;
        go = engine::GameObject::Create("Scaled");
        go->AddComponent<IDComponent>()->ID = kStatsUnit;  // id 1 = 100, id 3 = 10
        stats = go->AddComponent<Characteristics>();
        m = go->AddComponent<CharacteristicsPowerMultiplier>();
        m->Multiplier = 2;
    }
    engine::Engine::Frame();  // applies before the first frame's update
    // A multiplier of 2 adds a flat 100 to both stats rather than doubling them: id 3 goes from 10
    // to 110. On id 1 the entity's 20 percent bonus applies to the added part too, giving 240.
    EXPECT_NEAR(stats->GetCharacteristic(1), (100 + 100) * 1.2f, 1e-3);
    EXPECT_NEAR(stats->GetCharacteristic(3), 110, 1e-3);
    EXPECT_EQ(stats->GetCharacteristic(7001), 50);  // untouched (capped as before)
    // A second boost on top of the first would make id 3 read 210. A multiplier of 1 adds nothing,
    // which brings back the entity's 10.
    m->ApplyMultiplier();
    EXPECT_NEAR(stats->GetCharacteristic(3), 110, 1e-3);  // replaced, not added again
    m->Multiplier = 1;
    m->ApplyMultiplier();
    EXPECT_NEAR(stats->GetCharacteristic(3), 10, 1e-3);
}

}  // namespace
}  // namespace qel::test
