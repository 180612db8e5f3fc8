#pragma once
// Walks the unit, as an action animation (its own chase paused), to a point or to a scene
// object (set, or registered under an id), and completes once within 1 of it (checked
// every 0.5 s), turning to the object's heading when asked.
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"
#include "engine/Object.h"

#include <string>

namespace qel {

class MoveBase;

class GoToPositionUnitBattleBehaviourAction : public UnitBattleBehaviourAction {
public:
    static constexpr float ARRIVE_DISTANCE = 1.0f;

    engine::Ref<engine::GameObject> positionTransform;
    engine::Vector3 position{0, 0, 0};
    std::string transformById;
    bool rotateOnComplete = false;
    bool transformCanUpdate = false;

    ~GoToPositionUnitBattleBehaviourAction() override;
    void DoAction() override;
    void StopAction() override;
    void OnBehaviourDestroyed() override;
    const char* TypeName() const override { return "GoToPositionUnitBattleBehaviourAction"; }
    bool IsStarted() const { return isStarted_; }

private:
    engine::GameObject* TargetObject();
    void CheckPosition();
    // Ends the walk; reports to the behaviour unless it is the behaviour that stops it.
    void Finish(bool report);

    engine::Ref<MoveBase> move_;
    bool isStarted_ = false;
    bool success_ = false;
    engine::Ref<engine::GameObject> tempTransform_;
};

}  // namespace qel
