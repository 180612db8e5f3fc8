/*
 * Inserts a node above a bone and rotates that node instead of the bone. Pose sets the node's
 * angles and restarts a countdown, Update runs it down and starts the tween back to zero, and
 * PunchAnimation adds its own swing through a separate tween.
 */
#include "combat/animation/AimPoseAnimation.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace qel {

void AimPoseAnimation::Start() { EnableSpineAnimation(); }

void AimPoseAnimation::EnableSpineAnimation() {
    if (container_) return;
    engine::Transform* b = bone();
    if (!b) {
        engine::Log::Error("[{}] => no bone set on {}", containerName_, gameObject()->name());
        return;
    }
    auto* node = engine::GameObject::Create(containerName_)->transform();
    node->SetParent(b->parent(), false);
    node->setLocalPosition(engine::Vector3(0));
    node->setLocalScale(engine::Vector3(1));
    // Facing as the personage faces, so the pose's axes are the personage's own.
    node->setRotation(transform()->rotation());
    // Must follow the node's rotation: the bone keeps its world pose while changing parent, so
    // turning the node afterwards would turn the bone with it.
    b->SetParent(node, true);
    container_ = node;
}

void AimPoseAnimation::Pose(const engine::Vector3& degrees) {
    // An ease-back still running would overwrite the new pose on its next step.
    if (tween_.IsActive()) tween_.Kill();
    tween_ = engine::Tween();
    lastModificationTime_ = HOLD_SECONDS;
    needReset_ = true;
    if (auto* c = container_.get()) c->setLocalEulerAngles(degrees);
}

void AimPoseAnimation::PunchAnimation(bool isBackAnimation) {
    auto* c = container_.get();
    if (!c) return;
    float angle = isBackAnimation ? -punchDegrees_ : punchDegrees_;
    // Not stored in tween_, so Pose does not kill it. Two yoyo loops swing out and back, taking
    // twice punchSeconds_.
    engine::DOLocalRotate(c, engine::Vector3(angle, 0, 0), punchSeconds_, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetLink(this);
}

void AimPoseAnimation::Update() {
    if (!needReset_) return;
    lastModificationTime_ -= engine::Time::deltaTime();
    if (lastModificationTime_ > 0) return;
    // Cleared first so the ease-back starts once per hold. Poses at 0 s and 0.15 s move its start
    // to about 0.35 s.
    needReset_ = false;
    auto* c = container_.get();
    if (!c) return;
    tween_ = engine::DOLocalRotate(c, engine::Vector3(0), EASE_BACK_SECONDS).SetLink(this).OnComplete([this] {
        tween_ = engine::Tween();
    });
}

}  // namespace qel
