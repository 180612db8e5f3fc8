#pragma once
// Ends the unit (a technical death by default). It never completes itself: the death ends
// the unit's battle and with it the list.
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"

namespace qel {

class DeathUnitBattleBehaviourAction : public UnitBattleBehaviourAction {
public:
    bool isTechnicDeath = true;

    void DoAction() override;
    void StopAction() override {}
    const char* TypeName() const override { return "DeathUnitBattleBehaviourAction"; }
};

}  // namespace qel
