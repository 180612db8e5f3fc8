#pragma once
// A placeholder kind with no behaviour of its own: it completes at once with success, so
// no list ever stalls on it.
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"

namespace qel {

class DontMoveUnitBattleBehaviourAction : public UnitBattleBehaviourAction {
public:
    void DoAction() override { Complete(true); }
    void StopAction() override {}
    const char* TypeName() const override { return "DontMoveUnitBattleBehaviourAction"; }
};

}  // namespace qel
