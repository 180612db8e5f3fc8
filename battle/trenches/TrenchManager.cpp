/*
 * Maps team ids to trenches by list position and places whole teams through that lookup. Empty
 * slots keep their position: with the middle of three slots empty, Initialization numbers the
 * others 0 and 2, and Trenches returns a null between them.
 */
#include "battle/trenches/TrenchManager.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "engine/Log.h"

namespace qel {

std::vector<Trench*> TrenchManager::Trenches() const {
    std::vector<Trench*> out;
    for (auto& t : trenches) out.push_back(t.get());
    return out;
}

void TrenchManager::Initialization() {
    for (std::size_t i = 0; i < trenches.size(); ++i)
        if (auto* t = trenches[i].get()) t->Initialization(static_cast<int>(i));
}

void TrenchManager::SetPersonagesOnTrench(int teamId, const std::vector<InGamePersonage*>& personages) {
    auto* trench = GetTeamTrench(teamId);
    if (!trench) return;
    // Each placement is finished before the next draw, so a later personage finds the earlier
    // one's point taken.
    for (auto* p : personages) {
        auto* obj = p ? p->GetComponent<OnTrenchObject>() : nullptr;
        if (obj) trench->SetOnRandomPoint(obj, true, true);
    }
}

Trench* TrenchManager::GetTeamTrench(int teamId) const {
    if (teamId < 0 || teamId >= static_cast<int>(trenches.size()) || !trenches[static_cast<std::size_t>(teamId)]) {
        engine::Log::Error("Wrong teamId :{}", teamId);
        return nullptr;
    }
    return trenches[static_cast<std::size_t>(teamId)].get();
}

}  // namespace qel
