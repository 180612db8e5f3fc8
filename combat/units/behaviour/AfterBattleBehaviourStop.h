#pragma once
// Halts the unit when its fight ends: starting and stopping happen within one StartWork.
#include "combat/units/behaviour/AfterBattleBehaviourBase.h"

namespace qel {

class AfterBattleBehaviourStop : public AfterBattleBehaviourBase {
public:
    void StartWork() override;
    void StopWork() override;
};

}  // namespace qel
