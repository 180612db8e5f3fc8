/*
 * Kills the unit through its health, by one of two kinds of death, and only logs an error if it is
 * dead already.
 */
#include "combat/units/behaviour/DeathUnitBattleBehaviourAction.h"

#include "combat/health/Health.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "engine/Log.h"

namespace qel {

void DeathUnitBattleBehaviourAction::DoAction() {
    auto* behaviour = Behaviour();
    auto* health = behaviour ? behaviour->Health() : nullptr;
    if (!behaviour || !behaviour->BattleUnit() || !health) return;
    if (health->IsDeath()) {
        engine::Log::Error("Already dead");
        return;
    }
    if (isTechnicDeath) health->TechnicDeath();
    else health->Death();
}

}  // namespace qel
