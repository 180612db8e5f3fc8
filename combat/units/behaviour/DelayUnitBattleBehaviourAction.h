/*
 * Holds at most one pending call, cancelled when the action is stopped or destroyed or its
 * behaviour goes.
 */
#pragma once
// Waits waitTime seconds of game time, then completes with success.
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"
#include "core/delay/DelayCallManager.h"

namespace qel {

class DelayUnitBattleBehaviourAction : public UnitBattleBehaviourAction {
public:
    float waitTime = 1;

    // The scheduled lambda captures a raw pointer to this action, so the call must not outlive it.
    ~DelayUnitBattleBehaviourAction() override { waitDelay_.Cancel(); }
    void DoAction() override;
    void StopAction() override { Cancel(); }
    void OnBehaviourDestroyed() override { Cancel(); }
    const char* TypeName() const override { return "DelayUnitBattleBehaviourAction"; }

private:
    void Cancel();
    DelayCallManager::DelayCallData waitDelay_;
};

}  // namespace qel
