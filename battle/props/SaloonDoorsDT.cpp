/*
 * Swings two doors with tween sequences built from rest rotations saved in Awake. A trigger hit by
 * a walking personage leads to OpenFor, which applies the cooldown, picks the side and gives each
 * door a signed angle; PlayDoor then queues opening, hold, bounces and return. Each door has its
 * own sequence slot, so a new opening replaces the one in progress. Awake must have run first,
 * since it fixes the rest poses and the hinge axis.
 */
#include "battle/props/SaloonDoorsDT.h"

#include "battle/movement/TrenchMoveComponent.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
// glm::angleAxis takes radians, while the angles here are in degrees.
engine::Quaternion About(const engine::Vector3& axis, float degrees) { return glm::angleAxis(degrees * kDegToRad, axis); }
}  // namespace

// The sign is dropped, so (-1, 0, 0) gives (1, 0, 0). Ties go to the later axis: (1, 1, 0) gives
// y, and equal or all-zero components give z.
engine::Vector3 SaloonDoorsDT::DominantAxis(const engine::Vector3& v) {
    const engine::Vector3 a = glm::abs(v);
    if (a.x > a.y && a.x > a.z) return {1, 0, 0};
    if (a.y > a.z) return {0, 1, 0};
    return {0, 0, 1};
}

void SaloonDoorsDT::Awake() {
    auto* left = leftDoor.get();
    auto* right = rightDoor.get();
    if (!left || !right) {
        engine::Log::Warning("[SaloonDoorsDT] Assign left/right door transforms in the inspector.");
        // OnTriggerEnter checks enabled() itself, so this is what stops the trigger from opening
        // unassigned doors.
        setEnabled(false);
        return;
    }
    leftRestEuler_ = left->localEulerAngles();
    rightRestEuler_ = right->localEulerAngles();
    // Every swing is measured from these saved rotations and not from the current pose, so
    // interrupted openings cannot add up to a drift.
    leftRestRot_ = left->localRotation();
    rightRestRot_ = right->localRotation();
    // A near-zero axis is replaced first, because normalising it would divide by zero.
    if (glm::dot(localAxis, localAxis) < 1e-6f) localAxis = {0, 1, 0};
    localAxis = glm::normalize(localAxis);
    basisAxis_ = DominantAxis(localAxis);
}

void SaloonDoorsDT::OnTriggerEnter(engine::Collider& other) {
    if (!enabled()) return;
    auto* go = other.gameObject();
    if (go->layer() != engine::LayerMask::NameToLayer("MainCharacterLayer")) return;
    // The collider may sit on a child of the personage, so the walker is looked for up the
    // hierarchy. One that is standing still opens nothing.
    auto* walker = go->GetComponentInParent<TrenchMoveComponent>();
    if (!walker || !walker->IsMoveNow) return;
    OpenFor(walker->transform()->position());
}

void SaloonDoorsDT::OpenFor(engine::Transform* passer) {
    if (passer) OpenFor(passer->position());
}

void SaloonDoorsDT::OpenFor(const engine::Vector3& p) {
    const double now = engine::Time::time();
    // The start value of -1e9 lets the first opening through. With a cooldown of 1, after an
    // opening at 10.0 a call at 10.5 is ignored and one at 11.0 opens again.
    if (now - lastOpenTime_ < cooldown) return;
    lastOpenTime_ = now;
    // Away from the passer: in front of the doors they swing back, behind them forward.
    const float side = glm::dot(transform()->forward(), p - transform()->position()) >= 0 ? 1.0f : -1.0f;
    // With the defaults, a passer in front gives left +75 and right -75; from behind both signs
    // flip. The two flags differ by default because the doors swing in opposite senses.
    const float left = side * (leftClockwiseOpensAway ? openAngle : -openAngle);
    const float right = side * (rightClockwiseOpensAway ? openAngle : -openAngle);
    PlayDoor(leftDoor.get(), leftRestRot_, left, leftSeq_);
    PlayDoor(rightDoor.get(), rightRestRot_, right, rightSeq_);
}

void SaloonDoorsDT::PlayDoor(engine::Transform* door, const engine::Quaternion& restRotation, float targetAngle,
                             engine::Sequence& slot) {
    if (!door) return;
    // Stops the earlier sequence wherever it is; the new opening tween starts from the door's
    // current rotation.
    slot.Kill();
    slot = engine::Tweens::Sequence();
    slot.Append(engine::DOLocalRotateQuaternion(door, restRotation * About(basisAxis_, targetAngle), openDuration)
                    .SetEase(engine::Ease::OutCubic));
    if (holdOpen > 0) slot.AppendInterval(holdOpen);
    float d = closeDuration;
    // With the defaults and a target of 75, the first recoil is 75 x 0.35 = 26.25 degrees to the
    // negative side over 0.35 s. The second is 14.44 to the positive side over 0.315 s, and the
    // final return takes 0.2835 s.
    float a = std::abs(targetAngle) * springRecoil;
    for (int i = 0; i < springBounces; ++i) {
        // Through the rest pose to the other side first, then back, each swing smaller.
        const float s = (i % 2 == 0) == (targetAngle > 0) ? -1.0f : 1.0f;
        // The floor keeps a short or zero closeDuration from making the swing instant.
        slot.Append(engine::DOLocalRotateQuaternion(door, restRotation * About(basisAxis_, a * s), std::max(d, 0.05f))
                        .SetEase(engine::Ease::InOutCubic));
        d *= 0.9f;
        // Clamping keeps a setting above 1 from growing the swings and a negative one from
        // flipping their side.
        a *= std::clamp(springDampen, 0.0f, 1.0f);
    }
    slot.Append(engine::DOLocalRotateQuaternion(door, restRotation, std::max(d, 0.08f)).SetEase(engine::Ease::OutCubic));
}

void SaloonDoorsDT::OnDoorDestroy() {
    --doorsLeft;
    // Further calls past zero simply leave the trigger off.
    if (doorsLeft <= 0)
        if (auto* c = collider.get()) c->setEnabled(false);
}

}  // namespace qel
