#pragma once
// Ranks earned from rating; only the event the core services listen to so far.
// RankType itself is the designer data's enumeration.
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"

namespace qel {

class RankManager {
public:
    // After the rewards of a newly reached rank were granted.
    static engine::Event<RankType>& OnRankAchieve();
    // After each battle, from the level result; the rank rules come with the ranks.
    static void OnFinishLevel();
};

}  // namespace qel
