#pragma once
// A simulated body. Its colliders are those on its object and on children without a body
// of their own. Dynamic bodies write their pose to the transform after each physics step;
// writing a dynamic body's transform teleports it. Kinematic bodies follow their transform
// and read a velocity of zero. Impulses, velocity writes and kinematic switches wake it.
#include "engine/Object.h"

#include <memory>

namespace engine {

namespace detail {
struct BodyProxy;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Freezes in world axes, numbered as the original engine's flags.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    // Linear and angular drag per second, as the original engine applied them.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);
    // Kept for drawing only: the simulation never interpolates.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetectionMode m);
    // Recorded only: the solver runs the same iterations for every body.
    int solverIterations = 6;

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes from `position` lowered by `upwardsModifier` toward the centre of mass; the
    // strength falls linearly from `force` at `position` to zero at `radius` (a radius of 0
    // reaches any distance), and nothing beyond it.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

    detail::BodyProxy& proxy() const { return *proxy_; }

private:
    void Wake();
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = FreezeNone;
    CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
    std::unique_ptr<detail::BodyProxy> proxy_;
};

}  // namespace engine
