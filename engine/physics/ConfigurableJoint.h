#pragma once
// A joint configured per axis: each linear and angular axis locked, limited or free, with
// an angular spring and damper that pull back toward the starting orientation. `axis` and
// `secondaryAxis` (this object's local space) give the joint frame's x and y; the per-axis
// settings refer to that frame. The slerp drive is the same spring: its spring and damper
// add to the angular ones. A drive's maximum force, projection, mass scales and
// preprocessing have no counterpart in Bullet's spring joint: they are kept and ignored.
#include "engine/physics/Joint.h"

#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

class ConfigurableJoint : public Joint {
public:
    std::array<ConfigurableJointMotion, 3> linearMotion{ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked,
                                                        ConfigurableJointMotion::Locked};
    std::array<ConfigurableJointMotion, 3> angularMotion{ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                         ConfigurableJointMotion::Free};
    float linearLimit = 0;  // metres either way on a limited linear axis
    float lowAngularXLimit = -45, highAngularXLimit = 45;  // degrees
    float angularYLimit = 45, angularZLimit = 45;
    float angularSpring = 0, angularDamper = 0;
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};

    enum class RotationDriveMode { XYAndZ, Slerp };
    struct JointDrive {
        float positionSpring = 0;
        float positionDamper = 0;
        float maximumForce = 3.402823466e+38f;
    };
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive slerpDrive;
    // Only the identity (the starting orientation) is driven to.
    Quaternion targetRotation{1, 0, 0, 0};

    // Kept, not simulated (see above).
    enum class JointProjectionMode { None, PositionAndRotation };
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    float projectionAngle = 180;
    float massScale = 1;
    float connectedMassScale = 1;
    bool enablePreprocessing = true;

    Axis LinearAxis(int i) const override {
        return {linearMotion[static_cast<std::size_t>(i)], -linearLimit, linearLimit};
    }
    Axis AngularAxis(int i) const override {
        auto m = angularMotion[static_cast<std::size_t>(i)];
        if (i == 0) return {m, lowAngularXLimit, highAngularXLimit};
        float l = i == 1 ? angularYLimit : angularZLimit;
        return {m, -l, l};
    }
    float AngularSpring() const override {
        return angularSpring + (rotationDriveMode == RotationDriveMode::Slerp ? slerpDrive.positionSpring : 0);
    }
    float AngularDamper() const override {
        return angularDamper + (rotationDriveMode == RotationDriveMode::Slerp ? slerpDrive.positionDamper : 0);
    }
    Quaternion FrameRotation() const override;
    // Settings read when the joint is next built; call after changing them at run time.
    void Apply() { MarkDirty(); }
};

// x along axis, y along the part of secondaryAxis square to it; identity for a zero axis.
inline Quaternion ConfigurableJoint::FrameRotation() const {
    const float length = glm::length(axis);
    if (length < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 x = axis / length;
    Vector3 y = secondaryAxis - glm::dot(secondaryAxis, x) * x;
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) - x.y * x : Vector3(1, 0, 0) - x.x * x;
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace engine
