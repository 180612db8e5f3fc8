#pragma once
// Walks the unit back to where and how it stood when created, and during battle watches,
// once a second, that it does not stray beyond maxDistanceFromStartPosition from there.
// On arrival (within 1) the last stretch and the heading are tweened in 1 s.
#include "combat/units/behaviour/AfterBattleBehaviourBase.h"

#include <functional>

namespace qel {

class MoveBase;

class AfterBattleBehaviourGoToStartPosition : public AfterBattleBehaviourBase {
public:
    static constexpr float ARRIVE_DISTANCE = 1.0f;
    static constexpr float ALIGN_TIME = 1.0f;

    float maxDistanceFromStartPosition = 15;  // template

    engine::Vector3 StartPosition() const { return startPosition_; }
    engine::Vector3 StartRotation() const { return startRotation_; }
    bool IsFarAwayFromStartPosition() const;
    void UpdateStartPosition();
    // Fires the callback at most once, at a 1 s tick that finds the unit too far.
    void StartCheckDistanceFromStartPoint(std::function<void()> onMaxDistanceDestination);

    void StartWork() override;
    // Always ends the distance watch; raises OnEndWork only when it was working.
    void StopWork() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSecondTick();

    engine::Vector3 startPosition_{0, 0, 0};
    engine::Vector3 startRotation_{0, 0, 0};
    engine::Ref<MoveBase> move_;
    std::function<void()> onMaxDistanceDestination_;
    bool needCheckPosition_ = false;
};

}  // namespace qel
