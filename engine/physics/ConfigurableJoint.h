#pragma once
// A joint configured per axis: each linear and angular axis locked, limited or free, with
// an angular spring and damper that pull back toward the starting orientation.
#include "engine/physics/Joint.h"

#include <array>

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

    Axis LinearAxis(int i) const override {
        return {linearMotion[static_cast<std::size_t>(i)], -linearLimit, linearLimit};
    }
    Axis AngularAxis(int i) const override {
        auto m = angularMotion[static_cast<std::size_t>(i)];
        if (i == 0) return {m, lowAngularXLimit, highAngularXLimit};
        float l = i == 1 ? angularYLimit : angularZLimit;
        return {m, -l, l};
    }
    float AngularSpring() const override { return angularSpring; }
    float AngularDamper() const override { return angularDamper; }
    // Settings read when the joint is next built; call after changing them at run time.
    void Apply() { MarkDirty(); }
};

}  // namespace engine
