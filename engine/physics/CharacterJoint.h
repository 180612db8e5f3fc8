#pragma once
// A ragdoll joint: the joined point is locked, the rotation limited to a twist about the
// joint's x axis and two swings about y and z.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    float lowTwistLimit = -20;  // degrees
    float highTwistLimit = 70;
    float swing1Limit = 40;  // about y
    float swing2Limit = 40;  // about z

    Axis LinearAxis(int) const override { return {ConfigurableJointMotion::Locked, 0, 0}; }
    Axis AngularAxis(int i) const override {
        if (i == 0) return {ConfigurableJointMotion::Limited, lowTwistLimit, highTwistLimit};
        float s = i == 1 ? swing1Limit : swing2Limit;
        return {ConfigurableJointMotion::Limited, -s, s};
    }
    // Limits read when the joint is next built; call after changing them at run time.
    void ApplyLimits() { MarkDirty(); }
};

}  // namespace engine
