#pragma once
// The AI behaviour assets under "Data/AI", loaded once on first use in path order, and the
// set-up's pick of one for a battle's AI.
#include "battle/ai/AIBehaviourAsset.h"

#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace qel {

class AIBehaviourTypes {
public:
    static constexpr const char* folderPath = "Data/AI";

    static const std::vector<std::shared_ptr<const AIBehaviourAsset>>& Behaviours();
    // One chance in five of an asset, picked uniformly; none without assets (logged).
    static std::shared_ptr<const AIBehaviourAsset> GetRandomBehaviour();
    // The asset loaded from that resource path, or none.
    static std::shared_ptr<const AIBehaviourAsset> Find(std::string_view path);
    // Which traits each AI action type relates to (AIPlayer::AIActionType as int).
    static const std::map<int, std::vector<AIBehaviourType>>& ActionTypeToBehaviourType();

    // Reports every asset that cannot be read or lists an unknown value; answers the count.
    static int Check(std::ostream& out);
};

}  // namespace qel
