/*
 * Pins the upgrade table in the source assets and tests the checker that looks for broken
 * references in such a table. ShippedUpgradeData reads the real asset folder, while
 * UpgradeAssetCheck writes a small table with missing entities and counts what
 * PlayerUpgradeData::Check reports. A wanted change to the shipped ids, resource or shared rule
 * needs the expected values here changed with it.
 */
#include "TestPaths.h"
#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "engine/Resources.h"
#include "progression/upgrades/PlayerUpgradeData.h"
#include "progression/upgrades/PlayerUpgradeWindow.h"
#include "tests/progression/upgrades/UpgradeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace qel::test {
namespace {

class ShippedUpgradeData : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        // Set after the base set-up, so the source assets are the root in force when a test body
        // runs.
        engine::Resources::SetRoot(QEL_SOURCE_ASSETS);
    }
};

TEST_F(ShippedUpgradeData, RowsPayTheFirstUpgradeResourceUnderTheSharedTierRule) {
    auto data = EntitiesDataManager::GetManagerData<PlayerUpgradeManageData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(PlayerUpgradeData::GetAllCharacteristicsIds(*data), (std::vector<int>{1, 3, 4, 16, 2002, 119}));
    bool overridden = false;
    for (const auto& row : data->CharacteristicsData) {
        EXPECT_EQ(row.ResourceType, 429) << row.CharacteristicID;
        // A single row with an override or a rule of its own is enough to set the flag.
        overridden |= !row.Overrides.empty() || row.OverrideAdditionalResourceData.has_value();
    }
    EXPECT_TRUE(overridden);
    // These are the numbers of SharedRule() in PlayerUpgradeData_test.cpp, so the cases worked out
    // there hold for the shipped rule too.
    const auto& rule = data->additionalResourceData;
    EXPECT_EQ(rule.StartFromLevel, 5);
    EXPECT_EQ(rule.EveryLevelPeriodCostAdditional, 5);
    EXPECT_EQ(rule.CostMultiplierPerPeriodInTier, 2.f);
    EXPECT_EQ(rule.DefaultCostCount, 3);
    EXPECT_EQ(rule.NeedResourceOnlevel, (std::vector<Vector2Int>{{0, 430}, {20, 431}}));
}

TEST_F(ShippedUpgradeData, CountersResourcesAndTheGatedCharacteristicExist) {
    for (int id : PlayerUpgradeWindow::kUpgradeResources) EXPECT_EQ(EntitiesDataManager::GetEntityType(id), EntityType::Resource) << id;
    auto lifeSteal = EntitiesDataManager::GetEntity(119);
    ASSERT_NE(lifeSteal, nullptr);
    EXPECT_FALSE(lifeSteal->Sprite.empty());
    EXPECT_FALSE(lifeSteal->ItemDescrition.empty());
    EXPECT_TRUE(EntitiesDataManager::GetComponent<CharacteristicInfo>(119).IsPercent);
    std::ostringstream out;
    // Check returns the number of problems and describes them in the stream, which is printed on
    // failure.
    EXPECT_EQ(PlayerUpgradeData::Check(out), 0) << out.str();
}

class UpgradeAssetCheck : public UpgradeTableTest {};

TEST_F(UpgradeAssetCheck, ReportsRowsNamingNoCharacteristicOrResource) {
    WriteTable(Row(1, 1, 10) + "," + Row(2, 1, 10),
               R"({"EveryLevelPeriodCostAdditional":5,"NeedResourceOnlevel":[{"x":0,"y":430}]})");
    assets().Write("Data/Entities/Characteristic/1.json", EntityJson(1, "Characteristic", "MaxHealth"));
    std::ostringstream out;
    // Row 2 names no entity; 429 and 430 are no entities here.
    EXPECT_EQ(PlayerUpgradeData::Check(out), 4) << out.str();
    EXPECT_NE(out.str().find("characteristic 2 is not a characteristic entity"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("shared rule tier resource 430"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qel::test
