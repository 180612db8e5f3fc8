#pragma once
// An alternative battle camera: whenever a player (team 0) personage switches its action
// mode, the camera glides in 1 s of game time to a pose above it facing the enemy centre.
// It takes over the camera, so it is placed only on demand.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {
class InGamePersonage;
}

namespace qel::devtools {

class CameraControllerTest : public engine::Component {
public:
    static constexpr float kMoveSeconds = 1;
    static constexpr float kPitch = 55;

    engine::Ref<engine::Transform> mainCamera;
    float moveSpeed = 5;  // kept for the scene; the glide is timed
    engine::Ref<engine::Transform> enemyCenter;
    engine::Vector3 offset{-1.7f, 23, -7};
    float rotYOffset = -4;  // degrees
    engine::Ref<engine::Transform> target;  // kept for the scene, not read

    // Where a glide toward a personage standing at `player` ends.
    static engine::Vector3 TargetPosition(const engine::Vector3& player, const engine::Vector3& offset);
    // Pitched down kPitch, heading for the enemy centre less rotYOffset.
    static engine::Quaternion TargetRotation(const engine::Vector3& player, const engine::Vector3& enemyCenter,
                                             float rotYOffset);
    // The compass heading (0 to 360 degrees, 0 along +z, 90 along +x) from one point to another.
    static float Heading(const engine::Vector3& from, const engine::Vector3& to);
    bool IsMoving() const { return move_.running(); }

    void OnSetModePersonage(InGamePersonage* personage);
    void FocusOnPlayer(InGamePersonage* player, engine::Transform* enemyCenter);
    void StopCurrentCoro();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine MoveCamera(engine::Ref<InGamePersonage> player, engine::Ref<engine::Transform> enemyCenter,
                               engine::Vector3 offset);
    engine::RoutineHandle move_;
};

}  // namespace qel::devtools
