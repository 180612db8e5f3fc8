/*
 * Schedules one delayed call that reports success; an action animation in progress is logged but
 * doesn't hold up the wait.
 */
#include "combat/units/behaviour/DelayUnitBattleBehaviourAction.h"

#include "combat/units/BattleUnitBase.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "engine/Log.h"

namespace qel {

void DelayUnitBattleBehaviourAction::DoAction() {
    auto* behaviour = Behaviour();
    if (auto* unit = behaviour ? behaviour->BattleUnit() : nullptr; unit && unit->IsActionAnimationNow())
        engine::Log::Error("IsActionAnimationNow");
    // A rerun replaces the pending wait, so one run can't complete twice.
    Cancel();
    engine::Ref<UnitBattleBehaviour> owner(behaviour);
    waitDelay_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [this, owner] {
            // Checked before any member is touched.
            if (!owner) return;  // the action dies with its behaviour
            waitDelay_ = {};
            Complete(true);
        },
        waitTime));
}

void DelayUnitBattleBehaviourAction::Cancel() {
    waitDelay_.Cancel();
    waitDelay_ = {};
}

}  // namespace qel
