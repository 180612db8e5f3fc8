#pragma once
// What a battle unit does once its fight ends. The battle unit starts it when it turns
// Idle after Battle (or an action animation ends in Idle) and stops it when Battle or an
// action animation begins and on death; while it works the unit is immortal.
#include "engine/Event.h"
#include "engine/Object.h"

namespace qel {

class AfterBattleBehaviourBase : public engine::Component {
public:
    engine::Event<> OnStartWork;
    engine::Event<> OnEndWork;

    bool IsWork() const { return isWork_; }
    virtual void StartWork() { OnStartWork.Invoke(); }
    virtual void StopWork() { OnEndWork.Invoke(); }

protected:
    bool isWork_ = false;
};

}  // namespace qel
