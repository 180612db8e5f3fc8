/*
 * Ties a scripted action to the behaviour that runs it and carries the action's result back there,
 * which works only once Initialization has stored the behaviour.
 */
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"

#include "combat/units/behaviour/UnitBattleBehaviour.h"

namespace qel {

void UnitBattleBehaviourAction::Initialization(UnitBattleBehaviour* behaviour, int actionIndex) {
    behaviour_ = behaviour;
    actionIndex_ = actionIndex;
    auto& t = additionalData.MaxCompleteTime;
    // For example, 0.5 becomes 2, while 0 and 5 stay as they are.
    if (t != 0 && t < MIN_COMPLETE_TIME) t = MIN_COMPLETE_TIME;
}

std::string UnitBattleBehaviourAction::Name() const {
    if (additionalData.description.empty()) return TypeName();
    return additionalData.description + "(" + TypeName() + ")";
}

void UnitBattleBehaviourAction::Complete(bool success) {
    if (behaviour_) behaviour_->CompleteAction(this, success, false);
}

}  // namespace qel
