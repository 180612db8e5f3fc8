#pragma once
// The slingshot's ballistics: a pull on the drag plane becomes a launch velocity at a fixed
// elevation, and a launch becomes a predicted landing point on the ground (y = 0). No state
// but its four settings; gravity is read from the physics world on every call, so a level
// that changes it predicts right.
#include "engine/Object.h"

namespace qel {

class SlingshotDragCalculator : public engine::Component {
public:
    // Scene values.
    float maxDragDistance = 2.5f;  // the pull that gives full speed
    float addAngle = 0.3f;         // added to the unit pull direction's height
    float minDistance = 5.0f;      // launch speed with no pull
    float maxDistance = 22.5f;     // launch speed at full pull

    struct Launch {
        engine::Vector3 velocity{0, 0, 0};
        float speed = 0;
        float angle = 0;  // elevation, radians
    };

    // The throw goes opposite to the pull from dragStartPosition to currentMousePosition.
    Launch CalculateForce(const engine::Vector3& dragStartPosition, const engine::Vector3& currentMousePosition) const;
    // The pull in percent, halves to even.
    int CalculatePowerPercent(const engine::Vector3& dragStartPosition, const engine::Vector3& currentMousePosition) const;
    // Where a launch from startPos comes down on y = 0; startPos itself when it never does.
    engine::Vector3 CalculateLandingPointAnalytic(const engine::Vector3& startPos, const engine::Vector3& velocity) const;
    // Horizontal distance from startPos to that landing point.
    float CalculateLandingDistance(const engine::Vector3& startPos, const engine::Vector3& velocity) const;
    // Of 51 speeds along world forward at the fixed elevation, the one landing nearest the
    // target's horizontal distance; a tie keeps the slower one.
    engine::Vector3 FindBestVelocity(const engine::Vector3& startPos, const engine::Vector3& targetPos) const;
    // The reachable landing distance nearest the target's.
    float CalculateTargetDistance(const engine::Vector3& startPos, const engine::Vector3& targetPos) const;
    float CalculateLandingDistanceWithHeight(const engine::Vector3& startPos, const engine::Vector3& targetPos,
                                             float targetHeight) const;
    float MapPullPercent(float p) const { return p; }

    // |gravity.y| of the running physics world.
    static float Gravity();

private:
    float PullFraction(const engine::Vector3& a, const engine::Vector3& b) const;
};

}  // namespace qel
