/*
 * Checks how an upgrade row turns a level into a value and a price, from the plain arithmetic up
 * to the saved game. The parameterised suites feed hand-built rows and rules to PlayerUpgradeData,
 * and the table tests combine a row, the extra resource and the table-wide multipliers through
 * Table(). The UpgradeLevels tests write the same kind of table as JSON and go through
 * UpgradesManager, which keeps one level per characteristic. There WriteTable has to run before
 * the first manager call, because it creates the data the manager reads.
 */
#include "core/app/ApplicationLoader.h"
#include "core/data/ManagerRecords.h"
#include "core/save/SaveLoadDataManager.h"
#include "progression/UpgradesManager.h"
#include "progression/upgrades/AdminCharacteristicsColors.h"
#include "progression/upgrades/PlayerUpgradeData.h"
#include "progression/upgrades/UpgradeValues.h"
#include "tests/progression/upgrades/UpgradeTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Half a unit of value and 10 of cost per level, then 1 and 20 per level past level 10. Level 12
// is therefore worth 10 * 0.5 + 2 * 1 = 7 and costs 10 * 10 + 2 * 20 = 140.
PlayerUpgradeValueData OverriddenRow() {
    PlayerUpgradeValueData row;
    row.DefaultValueByLevel = 0.5f;
    row.DefaultCostByLevel = 10;
    row.Overrides = {{10, 1.f, 20}};
    return row;
}

struct RatesRow {
    const char* name;
    PlayerUpgradeValueData row;
    int level;
    float value;
    int cost;
};

// Takes the row by value, so each case changes its own copy. The plain function pointer accepts
// only lambdas that capture nothing.
PlayerUpgradeValueData With(PlayerUpgradeValueData row, void (*change)(PlayerUpgradeValueData&)) {
    change(row);
    return row;
}

// The numbers are totals from level 0, not the step for one level. At level 17 with two overrides
// the cost is 10 * 10 + 5 * 20 + 2 * 30 = 260. With MaxLevel 11, level 12 counts just one level of
// the override: 100 + 20 = 120.
const RatesRow kRates[] = {
    {"BeforeTheOverride", OverriddenRow(), 5, 2.5f, 50},
    {"PastTheOverride", OverriddenRow(), 12, 7.f, 140},
    {"AtTheOverride", OverriddenRow(), 10, 5.f, 100},
    {"LevelZero", OverriddenRow(), 0, 0.f, 0},
    {"WithoutOverrides", With(OverriddenRow(), [](PlayerUpgradeValueData& r) { r.Overrides.clear(); }), 12, 6.f, 120},
    // Each override runs up to the next one's start.
    {"TwoOverrides",
     With(OverriddenRow(), [](PlayerUpgradeValueData& r) { r.Overrides.push_back({15, 2.f, 30}); }), 17, 14.f, 260},
    // The last override stops at the row's limit.
    {"LastOverrideEndsAtMaxLevel", With(OverriddenRow(), [](PlayerUpgradeValueData& r) { r.MaxLevel = 11; }), 12, 6.f,
     120},
    // The row's own multipliers: the cost's ceiling, the value as it is.
    {"CustomMultiplier",
     With(OverriddenRow(),
          [](PlayerUpgradeValueData& r) {
              // Three levels cost 30, times 1.25 is 37.5, which rounds up to 38; the value is 1.5
              // * 2 = 3.
              r.CustomMultiplier = true;
              r.CostMultiplier = 1.25f;
              r.BoostMultiplier = 2;
          }),
     3, 3.f, 38},
};

class RowRates : public ::testing::TestWithParam<RatesRow> {};

TEST_P(RowRates, AccumulateByTier) {
    const auto& r = GetParam();
    const auto rates = PlayerUpgradeData::GetData(r.row, r.level);
    EXPECT_FLOAT_EQ(rates.value, r.value);
    EXPECT_EQ(rates.cost, r.cost);
}

// The row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, RowRates, ::testing::ValuesIn(kRates),
                         [](const auto& info) { return std::string(info.param.name); });

// An extra price falls due every fifth level from level 5 on. It starts at 3 pieces and grows by 2
// for each period inside the current tier; levels below 20 pay in 430, later ones in 431.
PlayerUpgradeAdditionalResourceData SharedRule() {
    PlayerUpgradeAdditionalResourceData rule;
    rule.StartFromLevel = 5;
    rule.EveryLevelPeriodCostAdditional = 5;
    rule.CostMultiplierPerPeriodInTier = 2;
    rule.DefaultCostCount = 3;
    rule.NeedResourceOnlevel = {{0, 430}, {20, 431}};
    return rule;
}

struct ExtraRow {
    const char* name;
    PlayerUpgradeAdditionalResourceData rule;
    int level;
    std::optional<Cost> extra;
};

PlayerUpgradeAdditionalResourceData RuleWith(void (*change)(PlayerUpgradeAdditionalResourceData&)) {
    auto rule = SharedRule();
    change(rule);
    return rule;
}

// Level 10 lies one period past the start at 5 and pays 3 + 2 * 1 = 5. The second tier counts from
// its own start, so level 25 pays 5 again and level 30 pays 3 + 2 * 2 = 7. With a tier start at
// 22, level 25 is three levels in, which counts as one period. If the level lies below the lowest
// tier, that tier's resource is still charged, at the default count.
const ExtraRow kExtras[] = {
    {"FirstTierCountsFromTheStart", SharedRule(), 10, Cost(430, 5)},
    {"OffPeriod", SharedRule(), 12, std::nullopt},
    {"SecondTier", SharedRule(), 25, Cost(431, 5)},
    {"StartLevelPaysTheDefault", SharedRule(), 5, Cost(430, 3)},
    {"BelowTheStart", RuleWith([](auto& r) { r.StartFromLevel = 15; }), 10, std::nullopt},
    {"TwoPeriodsIntoTheTier", SharedRule(), 30, Cost(431, 7)},
    // Part periods count whole.
    {"PartPeriodCountsWhole", RuleWith([](auto& r) { r.NeedResourceOnlevel = {{0, 430}, {22, 431}}; }), 25,
     Cost(431, 5)},
    {"EveryTierAboveTheLevel", RuleWith([](auto& r) { r.NeedResourceOnlevel = {{20, 431}}; }), 10, Cost(431, 3)},
    {"NoPeriod", RuleWith([](auto& r) { r.EveryLevelPeriodCostAdditional = 0; }), 10, std::nullopt},
    {"NegativePeriod", RuleWith([](auto& r) { r.EveryLevelPeriodCostAdditional = -5; }), 10, std::nullopt},
    {"NoTier", RuleWith([](auto& r) { r.NeedResourceOnlevel.clear(); }), 10, std::nullopt},
};

class ExtraResource : public ::testing::TestWithParam<ExtraRow> {};

TEST_P(ExtraResource, FollowsPeriodAndTier) {
    const auto& r = GetParam();
    EXPECT_EQ(PlayerUpgradeData::AdditionalCost(r.rule, r.level), r.extra);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtraResource, ::testing::ValuesIn(kExtras),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 1 relies on the shared rule. Row 3 has no overrides and brings its own rule, which adds 4 of
// 429, the resource the row already charges.
PlayerUpgradeManageData Table() {
    PlayerUpgradeManageData data;
    auto row = OverriddenRow();
    row.CharacteristicID = 1;
    row.ResourceType = 429;
    // The list holds a copy, so reusing row for characteristic 3 leaves this entry as it is.
    data.CharacteristicsData = {row};
    row.CharacteristicID = 3;
    row.Overrides.clear();
    row.OverrideAdditionalResourceData = PlayerUpgradeAdditionalResourceData{};
    row.OverrideAdditionalResourceData->EveryLevelPeriodCostAdditional = 2;
    row.OverrideAdditionalResourceData->DefaultCostCount = 4;
    row.OverrideAdditionalResourceData->NeedResourceOnlevel = {{0, 429}};
    data.CharacteristicsData.push_back(row);
    data.additionalResourceData = SharedRule();
    return data;
}

TEST(PlayerUpgradeTable, PriceListsTheRowResourceThenTheExtra) {
    auto data = Table();
    const auto level10 = PlayerUpgradeData::GetData(data, 1, 10);
    EXPECT_FLOAT_EQ(level10.value, 5.f);
    ASSERT_TRUE(level10.cost);
    EXPECT_EQ(level10.cost->Cost, (std::vector<Cost>{{429, 100}, {430, 5}}));
    EXPECT_EQ(PlayerUpgradeData::GetData(data, 1, 12).cost->Cost, (std::vector<Cost>{{429, 140}}));

    // The all-rows multipliers: the price's ceiling, the value scaled.
    data.AllCostMultiplier = 1.015f;
    data.AllBoostMultiplier = 2;
    // 140 * 1.015 = 142.1 rounds up to 143. Level 12 is off the five-level period, so the price
    // has no second entry.
    const auto scaled = PlayerUpgradeData::GetData(data, 1, 12);
    EXPECT_FLOAT_EQ(scaled.value, 14.f);
    EXPECT_EQ(scaled.cost->Cost, (std::vector<Cost>{{429, 143}}));
}

TEST(PlayerUpgradeTable, RowRuleReplacesTheSharedOneAndSumsIntoItsResource) {
    const auto data = Table();
    // Level 10 would pay 430 under the shared rule; the row's own rule pays 429, summed.
    EXPECT_EQ(PlayerUpgradeData::GetData(data, 3, 10).cost->Cost, (std::vector<Cost>{{429, 100 + 4}}));
    // Level 11 is off the row's two-level period, so 11 * 10 = 110 stands alone.
    EXPECT_EQ(PlayerUpgradeData::GetData(data, 3, 11).cost->Cost, (std::vector<Cost>{{429, 110}}));
}

TEST(PlayerUpgradeTable, CharacteristicWithoutRowIsWorthNothingAndCostsNothing) {
    const auto data = Table();
    const auto none = PlayerUpgradeData::GetData(data, 9999, 10);
    EXPECT_EQ(none.value, 0.f);
    EXPECT_FALSE(none.cost);
    // A missing row comes back as a default record, whose CharacteristicID of 0 tells that nothing
    // was found.
    EXPECT_EQ(PlayerUpgradeData::GetDataComponent(data, 9999).CharacteristicID, 0);
    EXPECT_EQ(PlayerUpgradeData::GetDataComponent(data, 3).CharacteristicID, 3);
    EXPECT_EQ(PlayerUpgradeData::GetAllCharacteristicsIds(data), (std::vector<int>{1, 3}));
}

TEST(AdminCharacteristicsColors, GroupsShareColoursAndUnknownIdsGetTheDefault) {
    const struct {
        int id;
        engine::Color32 color;
    } rows[] = {{4, {255, 94, 88, 255}},  {16, {255, 94, 88, 255}}, {1, {255, 94, 88, 255}},
                {167, {159, 88, 255, 255}}, {10, {0, 179, 207, 255}}, {119, {255, 151, 255, 255}},
                {2002, {0, 152, 128, 255}}, {9999, {0, 152, 128, 255}}};
    for (const auto& r : rows) EXPECT_EQ(AdminCharacteristicsColors::GetColor(r.id), r.color) << r.id;
}

class UpgradeLevels : public UpgradeTableTest {};

TEST_F(UpgradeLevels, LimitedRowStopsAtItsMaxLevel) {
    WriteTable(Row(1, 0.5f, 10, 3));
    std::vector<int> raised;
    UpgradesManager::OnUpgrade().Add(this, [&](int id) { raised.push_back(id); });
    for (int i = 0; i < 4; ++i) UpgradesManager::UpgradeToNextLevel(1);
    EXPECT_EQ(UpgradesManager::GetLevel(1), 3);
    // The fourth call is refused and raises no event, so the id arrives three times. The list is
    // compared before the loop over 77, because the handler is still subscribed there.
    EXPECT_EQ(raised, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(UpgradesManager::CanUpgradeToNextLevel(1));
    // Without a row there is no limit.
    for (int i = 0; i < 5; ++i) UpgradesManager::UpgradeToNextLevel(77);
    EXPECT_EQ(UpgradesManager::GetLevel(77), 5);
}

TEST_F(UpgradeLevels, CostIsTheNextLevelsAndValueTheCurrentOne) {
    WriteTable(Row(1, 0.5f, 10, 0, R"(,"Overrides":[{"FromLevel":10,"ValueByLevel":1,"CostByLevel":20}])"));
    // Eleven raises put the level at 11. The price is the total for level 12, 100 + 2 * 20 = 140,
    // while the current value is 10 * 0.5 + 1 = 6.
    for (int i = 0; i < 11; ++i) UpgradesManager::UpgradeToNextLevel(1);
    EXPECT_EQ(UpgradesManager::GetCost(1)->Cost, (std::vector<Cost>{{kPaid, 140}}));
    EXPECT_FLOAT_EQ(UpgradesManager::GetCurrentValue(1), 6.f);
    EXPECT_FLOAT_EQ(UpgradesManager::GetValueByLevel(1, 12), 7.f);
    EXPECT_FALSE(UpgradesManager::GetCost(5));
    EXPECT_EQ(UpgradesManager::GetAllCharacteristicsIds(), (std::vector<int>{1}));
}

TEST_F(UpgradeLevels, AskingForALevelCreatesItsEntryAndTheSaveEventStoresIt) {
    WriteTable(Row(1, 0.5f, 10));
    // Reading a value is enough to create an entry at level 0 for 16, though the table has no row
    // for it.
    UpgradesManager::GetValueByLevel(16, 4);
    UpgradesManager::UpgradeToNextLevel(1);
    UpgradesManager::UpgradeToNextLevel(1);
    EXPECT_EQ(UpgradesManager::GetSave().Upgrades, (std::map<int, int>{{1, 2}, {16, 0}}));
    // The levels reach storage through this event, so it must fire before the load below.
    ApplicationLoader::CallSaveEvent();
    const auto stored = SaveLoadDataManager::Load<UpgradeSave>("UpgradeSave");
    EXPECT_EQ(stored.Upgrades, (std::map<int, int>{{1, 2}, {16, 0}}));
}

TEST_F(UpgradeLevels, AbsentRowRuleMeansTheSharedOne) {
    // In a tier entry x is the first level and y the resource id. A row without the rule key must
    // load as having no rule: an empty rule in its place would hide the shared one, and row 1
    // would lose its piece of 430.
    WriteTable(Row(1, 1, 10) + "," + Row(3, 1, 10, 0, R"(,"OverrideAdditionalResourceData":{"EveryLevelPeriodCostAdditional":1,"DefaultCostCount":2,"NeedResourceOnlevel":[{"x":0,"y":431}]})"),
               R"({"EveryLevelPeriodCostAdditional":1,"DefaultCostCount":1,"NeedResourceOnlevel":[{"x":0,"y":430}]})");
    EXPECT_EQ(UpgradesManager::GetCost(1)->Cost, (std::vector<Cost>{{kPaid, 10}, {430, 1}}));
    EXPECT_EQ(UpgradesManager::GetCost(3)->Cost, (std::vector<Cost>{{kPaid, 10}, {431, 2}}));
}

}  // namespace
}  // namespace qel::test
