/*
 * Checks the shipped assets, not temporary ones, for facts that the progression code relies on:
 * the quest chain, the rank ladder and the chest rewards. The fixture points the resource root at
 * the source assets, and each test then reads its data through the managers, so a broken id or
 * order in the data fails here.
 */
#include "TestPaths.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "engine/Resources.h"
#include "progression/QuestManager.h"
#include "progression/RankManager.h"
#include "tests/support/Fresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qel::test {
namespace {

class ShippedData : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::Resources::SetRoot(QEL_SOURCE_ASSETS);
    }
};

TEST_F(ShippedData, QuestChainHoldsTheQuestsOtherFeaturesWaitFor) {
    const auto* holder = QuestManager::GetCurrentWorldQuestsHolder();
    ASSERT_NE(holder, nullptr);
    std::vector<int> ids;
    for (int entity : holder->Quests) {
        auto quest = EntitiesDataManager::GetComponent<QuestData>(entity);
        ASSERT_NE(quest, nullptr) << entity;
        EXPECT_GT(quest->Count, 0);
        // Enemy quests must finish by their counter alone; otherwise they would complete early
        // once every enemy present is dead.
        if (quest->QuestEvents.FirstName == "Enemy") {
            EXPECT_TRUE(quest->IgnoreCanComplete);
        }
        ids.push_back(quest->QuestId);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 90);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 112), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 105), ids.end());
}

TEST_F(ShippedData, RankLadderRisesFromNoneWithGapsAboveOneWin) {
    const auto& ranks = RankManager::GetRankDatas();
    ASSERT_EQ(ranks.size(), 11u);
    EXPECT_EQ(ranks.front().Type, RankType::None);
    EXPECT_EQ(ranks.front().Count, 0);
    EXPECT_EQ(ranks[1].Count, 50);  // the first win
    // The type's value trails the position by one: None sits at index 0, and index 1 holds the
    // type with value 0.
    for (std::size_t i = 1; i < ranks.size(); ++i) {
        EXPECT_EQ(static_cast<int>(ranks[i].Type), static_cast<int>(i) - 1);
        // The step from None to the first rank is exactly 50, so the stricter gap applies from
        // index 2 on.
        if (i > 1) {
            EXPECT_GT(ranks[i].Count - ranks[i - 1].Count, 50);
        }
        EXPECT_NE(EntitiesDataManager::GetEntityType(ranks[i].RewardId), EntityType::None) << ranks[i].RewardId;
    }
}

TEST_F(ShippedData, ChestRewardsAreEquipment) {
    auto data = EntitiesDataManager::GetManagerData<OneOfTreeRewardManagerData>();
    ASSERT_NE(data, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(data->OneOfTreeEquipmentRewards.empty());
    for (int id : data->OneOfTreeEquipmentRewards)
        EXPECT_EQ(EntitiesDataManager::GetEntityType(id), EntityType::Equipment) << id;
}

}  // namespace
}  // namespace qel::test
