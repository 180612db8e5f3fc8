#pragma once
// A pair of swing doors driven by tweens: a walking personage entering the trigger opens
// them away from itself, they hold, swing through a few damped times and come to rest.
// Openings closer than `cooldown` seconds apart count once.
#include "engine/Object.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
}

namespace qel {

class SaloonDoorsDT : public engine::Component, public engine::ITriggerReceiver {
public:
    engine::Ref<engine::Collider> collider;
    int doorsLeft = 2;
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    // The hinge axis in the doors' local space.
    engine::Vector3 localAxis{0, 1, 0};
    float openAngle = 75;
    float openDuration = 0.18f;
    float holdOpen = 0.05f;
    float closeDuration = 0.35f;
    int springBounces = 2;
    float springRecoil = 0.35f;
    float springDampen = 0.55f;
    bool leftClockwiseOpensAway = true;
    bool rightClockwiseOpensAway = false;
    float cooldown = 1;
    engine::Ref<engine::Transform> TempTarget;  // not read

    void OpenFor(const engine::Vector3& worldPosition);
    void OpenFor(engine::Transform* passer);
    // One door destroyed; with none left the trigger goes off.
    void OnDoorDestroy();
    // World right, up or forward: the one nearest to v's largest component.
    static engine::Vector3 DominantAxis(const engine::Vector3& v);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayDoor(engine::Transform* door, const engine::Quaternion& restRotation, float targetAngle,
                  engine::Sequence& slot);

    engine::Vector3 leftRestEuler_{0, 0, 0}, rightRestEuler_{0, 0, 0};
    engine::Quaternion leftRestRot_{1, 0, 0, 0}, rightRestRot_{1, 0, 0, 0};
    engine::Vector3 basisAxis_{0, 1, 0};
    engine::Sequence leftSeq_, rightSeq_;
    double lastOpenTime_ = -1e9;
};

}  // namespace qel
