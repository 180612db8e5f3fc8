/*
 * Configures a joint between the door's body and the frame's. It first finds the hinge point in
 * the door's local space, then expresses the same point in the frame's space, then fills in limits
 * and the return spring, and applies them all at the end. The door's pose when Setup runs becomes
 * its rest pose.
 */
#include "battle/props/SaloonDoor_Configurable.h"

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <limits>

namespace qel {

void SaloonDoor_Configurable::Setup() {
    auto* frameBody = frame.get();
    if (!frameBody) return;
    auto* go = gameObject();
    // The engine has no separate hinge joint, so there is none to take off first.
    auto* joint = go->GetComponent<engine::ConfigurableJoint>();
    // An existing joint is reused, so running Setup again does not stack a second one.
    if (!joint) joint = go->AddComponent<engine::ConfigurableJoint>();

    if (auto* body = go->GetComponent<engine::Rigidbody>()) {
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        body->solverIterations = 12;  // recorded only, as every body's
    }
    // Without a box collider the hinge stays at the door's own origin.
    engine::Vector3 anchor{0, 0, 0};
    if (auto* box = go->GetComponent<engine::BoxCollider>()) {
        // With a width of 1 and an inset of 0.005, half is 0.495, so a left hinge sits 0.495 to
        // the negative x side of the box's centre.
        const float half = box->size().x * 0.5f - inset;
        anchor = box->center() + engine::Vector3(hingeOnLeft ? -half : half, 0, 0);
    }
    joint->setConnectedBody(frameBody);
    // Must be off, or the anchor computed below could be replaced by an automatic one.
    joint->autoConfigureConnectedAnchor = false;
    joint->setAnchor(anchor);
    // Goes from door space to world to frame space, so both anchors meet at one world point and
    // the joint has no offset to correct at the start.
    joint->setConnectedAnchor(frameBody->transform()->InverseTransformPoint(transform()->TransformPoint(anchor)));
    // The joint's x axis is mapped to the door's up, which is why the swing limits below are the
    // angular X ones.
    joint->axis = {0, 1, 0};
    joint->secondaryAxis = {1, 0, 0};
    using Motion = engine::ConfigurableJointMotion;
    joint->linearMotion = {Motion::Locked, Motion::Locked, Motion::Locked};
    // Only the first angular axis may move, within limits; the other two and all sliding are
    // locked.
    joint->angularMotion = {Motion::Limited, Motion::Locked, Motion::Locked};
    // Taking the absolute value keeps low below high even for a negative maxSwing: 95 and -95 both
    // give -95 to 95.
    joint->lowAngularXLimit = -std::abs(maxSwing);
    joint->highAngularXLimit = std::abs(maxSwing);
    joint->projectionMode = engine::ConfigurableJoint::JointProjectionMode::PositionAndRotation;
    joint->projectionDistance = 0.001f;
    joint->projectionAngle = 1;
    joint->rotationDriveMode = engine::ConfigurableJoint::RotationDriveMode::Slerp;
    // The largest float leaves the spring's force effectively uncapped.
    joint->slerpDrive = {spring, damper, std::numeric_limits<float>::max()};
    // The identity rotation, w first, so the spring pulls back to the pose held at Setup.
    joint->targetRotation = engine::Quaternion(1, 0, 0, 0);
    joint->massScale = 0.2f;
    joint->connectedMassScale = 5;
    joint->enablePreprocessing = true;
    joint->Apply();
}

}  // namespace qel
