#pragma once
// How a personage reacts to things that strike it directly: a body flung by an explosion
// knocks it into a ragdoll for 2 s; a main shell makes its head or upper body recoil. The
// throw manager and trench movement listen to the ragdoll's start and end as interrupts.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class NavMeshAgent;
}

namespace qel {

class AnimatorHolder;
class HeadAimAnimation;
class MayExplodeRagdoll;
class SpineAimAnimation;

class HittedRagdoll : public engine::Component, public engine::ICollisionReceiver {
public:
    static constexpr float RAGDOLL_TIME = 2.0f;
    static constexpr float MIN_HIT_SPEED = 3.0f;
    static constexpr float PUSH = 200.0f;
    static constexpr float RECOIL_TIME = 0.5f;

    engine::Event<> OnEnableRagDoll, OnDisableRagDoll;

    engine::Ref<MayExplodeRagdoll> explodeRagDoll;
    engine::Ref<AnimatorHolder> animatorHolder;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<HeadAimAnimation> headAnimation;
    engine::Ref<SpineAimAnimation> spineAimAnimation;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Quaternion startRotation{1, 0, 0, 0};

    bool IsEnabled() const { return isEnabled_; }
    bool IsHittedByShell() const { return isHittedByShell_; }

    // Switches the ragdoll on; pushed away from the contact's object (none: no push direction).
    void EnableRagDoll(const engine::Collision* other);
    void DisableRagDoll();
    // Developer test tool: the ragdoll without a contact.
    void TestEnableRagDoll() { EnableRagDoll(nullptr); }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool isEnabled_ = false;
    bool isHittedByShell_ = false;
};

}  // namespace qel
