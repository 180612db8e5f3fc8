#include "battle/ai/AIPlayer.h"

#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"

namespace qel {

void AIPlayer::Initialization() {
    if (auto team = InGamePersonagesManager::GetPersonages(TeamId))
        for (auto* p : *team) p->IsAIPlayer = true;
}

}  // namespace qel
