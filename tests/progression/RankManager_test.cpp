/*
 * Checks how a battle's rating turns into a rank, and a rank into a reward, on a small ladder of
 * three rewarded ranks. The fixture writes entities to temporary assets, and a test writes the
 * ladder before it touches RankManager. Rating is then put straight into Stock for plain lookups,
 * or comes from a finished battle through OnFinishLevel when rewards and events matter. The
 * rewards differ in kind (gold, equipment, a unit), so each is looked for in a different manager.
 */
#include "core/flow/LevelResult.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "inventory/InventoryManager.h"
#include "progression/RankManager.h"
#include "progression/UnitUpgradeManager.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {
namespace {

constexpr int kGold = 25;
constexpr int kHelmet = 40;
constexpr int kUnit = 173;

class Ranks : public Fresh {
protected:
    // The ladder's RewardIds 25, 40 and 173 point at the entities written here, so ids in both
    // places must change together.
    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        assets_->Write("Data/Entities/Resource/25.json", EntityJson(kGold, "Resource", "Gold"));
        assets_->Write("Data/Entities/Equipment/40.json",
                       EntityJson(kHelmet, "Equipment", "Helmet",
                                  R"([{"type":"EquipmentTypeComponent","Type":"Head"},)"
                                  R"({"type":"RarityTypeComponent","RarityType":"Common"}])"));
        assets_->Write("Data/Entities/Personage/173.json",
                       EntityJson(kUnit, "Personage", "Unit173", R"([{"type":"PersonageComponentData","ResourceId":1201}])"));
    }
    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
    }
    // Rows of "Type",Count,RewardId,RewardCount.
    void WriteLadder(bool withNone) {
        // The None row is optional: the lookups must come out the same with and without it.
        std::string rows = withNone ? R"({"Type":"None","Count":0},)" : "";
        rows += R"({"Type":"Recruit","Count":50,"Sprite":"R0","RewardId":25,"RewardCount":100},)"
                R"({"Type":"Grenadier","Count":120,"Sprite":"R1","RewardId":40,"RewardCount":3},)"
                R"({"Type":"General","Count":200,"Sprite":"R9","RewardId":173,"RewardCount":1})";
        assets_->Write("Data/Entities/Managers/Ranks.json",
                       ManagerJson(R"({"type":"RankDataManager","RankDatas":[)" + rows + "]}"));
    }
    static void Battle(float rating) {
        LevelResult result;
        result.Rating = rating;
        // Zero rating stands for a lost battle; anything above it counts as completed.
        result.IsComplete = rating > 0;
        RankManager::OnFinishLevel(&result);
    }

private:
    std::unique_ptr<TempAssets> assets_;
};

struct RatingRow {
    int rating;
    RankType rank;
    RankType next;
    float progress;
};

// Progress is measured inside the current step: at 119 it is (119 - 50) / (120 - 50) = 69/70. At
// the top rank it stays 1 and the rank is its own next.
const RatingRow kRatingRows[] = {
    {0, RankType::None, RankType::Recruit, 0.f},         {49, RankType::None, RankType::Recruit, 0.98f},
    {50, RankType::Recruit, RankType::Grenadier, 0.f},   {119, RankType::Recruit, RankType::Grenadier, 69.f / 70.f},
    {120, RankType::Grenadier, RankType::General, 0.f},  {200, RankType::General, RankType::General, 1.f},
    {5000, RankType::General, RankType::General, 1.f},
};

class RankOfRating : public Ranks, public ::testing::WithParamInterface<std::tuple<RatingRow, bool>> {};

TEST_P(RankOfRating, WalksTheLadder) {
    const auto& [row, withNone] = GetParam();
    WriteLadder(withNone);
    Stock::Add(StaticIds::Rating, row.rating, AnalResType::None);
    EXPECT_EQ(RankManager::GetPlayerRank(), row.rank);
    EXPECT_EQ(RankManager::GetNextRank(), row.next);
    EXPECT_NEAR(RankManager::GetProgress(), row.progress, 1e-4);
}

// Seven rows, each with and without the None row, make 14 cases.
INSTANTIATE_TEST_SUITE_P(Rows, RankOfRating, ::testing::Combine(::testing::ValuesIn(kRatingRows), ::testing::Bool()));

TEST_F(Ranks, RankWithoutDataLogsAndGivesNothing) {
    WriteLadder(false);
    engine::LogCapture log;
    // The ladder has no None row here, so the lookup returns null and logs the type's number.
    EXPECT_EQ(RankManager::GetRankData(RankType::None), nullptr);
    EXPECT_TRUE(log.Contains("[RankManager] => GetRankData => doesn't contains rankType: -1"));
}

TEST_F(Ranks, EachRankReachedGrantsItsRewardOnce) {
    WriteLadder(true);
    std::vector<RankType> achieved;
    RankManager::OnRankAchieve().Add(this, [&](RankType r) { achieved.push_back(r); });

    // The rating totals run 50, 50, 120, 200, each win landing exactly on the next threshold.
    Battle(50);
    EXPECT_TRUE(RankManager::IsNewRankAchieve());
    EXPECT_EQ(Stock::GetCount(kGold), 100);

    Battle(0);  // a loss
    EXPECT_FALSE(RankManager::IsNewRankAchieve());
    EXPECT_EQ(Stock::GetCount(StaticIds::Rating), 50);

    Battle(70);
    EXPECT_TRUE(RankManager::IsNewRankAchieve());
    int helmets = 0;
    for (const auto& [id, item] : InventoryManager::GetInventoryItems())
        if (item.Id == kHelmet && item.Level == 0) ++helmets;
    EXPECT_EQ(helmets, 3);

    Battle(80);
    EXPECT_TRUE(UnitUpgradeManager::IsOpen(kUnit));
    EXPECT_EQ(achieved, (std::vector<RankType>{RankType::Recruit, RankType::Grenadier, RankType::General}));
    // Still 100: the later battles did not pay Recruit's gold again.
    EXPECT_EQ(Stock::GetCount(kGold), 100);
}

TEST_F(Ranks, RatingRoundsHalvesToEven) {
    WriteLadder(true);
    // 2.5 goes to 2, where rounding halves up would give 3; then 3.5 goes to 4, making 6.
    Battle(2.5f);
    EXPECT_EQ(Stock::GetCount(StaticIds::Rating), 2);
    Battle(3.5f);
    EXPECT_EQ(Stock::GetCount(StaticIds::Rating), 6);
}

}  // namespace
}  // namespace qel::test
