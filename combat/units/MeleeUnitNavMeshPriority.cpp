/*
 * Listens to the melee unit's state event and sets the agent's avoidance priority on each one, so
 * until the first event the agent keeps the priority it had.
 */
#include "combat/units/MeleeUnitNavMeshPriority.h"

#include "engine/nav/NavMeshAgent.h"

namespace qel {

void MeleeUnitNavMeshPriority::Awake() {
    if (auto* unit = unitBase.get())
        unit->OnMeleeUnitSetState.Add(this, [this](MeleUnit::MeleUnitState state) {
            if (auto* agent = navMeshAgent.get())
                agent->setAvoidancePriority(state == MeleUnit::MeleUnitState::Attack ? ATTACK_PRIORITY : DEFAULT_PRIORITY);
        });
}

void MeleeUnitNavMeshPriority::OnDestroy() {
    if (auto* unit = unitBase.get()) unit->OnMeleeUnitSetState.Remove(this);
}

}  // namespace qel
