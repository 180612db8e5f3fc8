/*
 * Averages the positions of the living personages, moves the camera to an offset from that point,
 * then counts out the celebration before completing. Afterwards the mode stays active but idle
 * until it is stopped.
 */
#include "battle/camera/FinishCameraMode.h"

#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace qel {

void FinishCameraMode::Play(engine::Transform*) {
    Stop();
    engine::Vector3 sum(0);
    int count = 0;
    for (int team : {0, 1})
        if (auto personages = InGamePersonagesManager::GetPersonages(team))
            for (auto* p : *personages)
                if (p && !p->IsDead()) {
                    sum += p->transform()->position();
                    ++count;
                }
    // Also guards the division below against a count of zero.
    if (count == 0 || !CameraTransform()) {
        CompleteNextFrame();
        return;
    }
    const engine::Vector3 center = sum / static_cast<float>(count);
    const engine::Vector3 position = center + offset;
    // The view direction is always the reversed offset; the default looks 45 degrees down.
    BeginMove(position, engine::LookRotation(center - position), moveDuration);
    phase_ = Phase::MoveToCenter;
    held_ = 0;
    Activate();
}

void FinishCameraMode::Stop() {
    CameraMode::Stop();
    phase_ = Phase::None;
}

void FinishCameraMode::TickLateUpdate() {
    if (phase_ == Phase::MoveToCenter) {
        // The landing frame returns here, so the hold starts counting on the next one.
        if (StepMove()) phase_ = Phase::Celebrate;
        return;
    }
    if (phase_ != Phase::Celebrate) return;
    held_ += engine::Time::deltaTime();
    if (held_ < celebrateDuration) return;
    phase_ = Phase::None;
    AnimationComplete();
}

}  // namespace qel
