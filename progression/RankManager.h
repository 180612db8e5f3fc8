#pragma once
// Ranks earned from the rating battles add to the wallet. Reaching a new rank grants its
// reward (a unit, a resource or equipment items) and raises OnRankAchieve. The ladder is
// the designer's RankDataManager, lowest first.
#include "core/data/ManagerRecords.h"
#include "core/flow/LevelResult.h"
#include "engine/Event.h"

#include <map>
#include <memory>
#include <vector>

namespace qel {

class RankManager {
public:
    // After the rewards of a newly reached rank were granted.
    static engine::Event<RankType>& OnRankAchieve();

    static int GetPlayerRating();
    static RankType GetPlayerRank();
    // The rank after the player's; the last rank at the top, the first for an unranked
    // player whatever the ladder lists for None.
    static RankType GetNextRank();
    // Null, with a log, for a rank without data.
    static const RankData* GetRankData(RankType rankType);
    static const RankData* GetRankData();
    // In ladder order.
    static const std::vector<RankData>& GetRankDatas();
    static bool IsNewRankAchieve();
    // Progress from the current rank to the next, 0 to 1; full at the top rank.
    static float GetProgress();

    // Adds the battle's rating (halves to even) and grants a newly reached rank's reward.
    // Null reads the finished battle's result.
    static void OnFinishLevel(const LevelResult* fakeResult = nullptr);
};

}  // namespace qel
