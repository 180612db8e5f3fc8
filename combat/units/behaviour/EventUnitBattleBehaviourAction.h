#pragma once
// Fires an event configured on the unit and completes at once; another when all stop.
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"
#include "engine/Event.h"

namespace qel {

class EventUnitBattleBehaviourAction : public UnitBattleBehaviourAction {
public:
    engine::Event<> doActionEvent;
    engine::Event<> onStopAllActionsEvent;

    void DoAction() override {
        doActionEvent.Invoke();
        Complete(true);
    }
    void StopAction() override {}
    void OnStopAllActions() override { onStopAllActionsEvent.Invoke(); }
    const char* TypeName() const override { return "EventUnitBattleBehaviourAction"; }
};

}  // namespace qel
