#pragma once
// The common part of the aim poses: a node made at start between a bone and its parent
// takes every pose rotation, so the animator keeps driving the bone itself. A pose holds
// while aim updates keep coming and eases back to rest 0.3 s after 0.2 s without one; a
// punch swings about the node's x axis and back on top of whatever pose is shown.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace qel {

class AimPoseAnimation : public engine::Component {
public:
    static constexpr float HOLD_SECONDS = 0.2f;
    static constexpr float EASE_BACK_SECONDS = 0.3f;

    // Makes the node; runs before the first frame, and at most once.
    void EnableSpineAnimation();
    // Plays +angle about x (-angle when isBackAnimation) and back; aim updates leave it alone.
    void PunchAnimation(bool isBackAnimation);

    engine::Transform* container() const { return container_.get(); }
    float lastModificationTime() const { return lastModificationTime_; }
    bool needReset() const { return needReset_; }
    bool easingBack() const { return tween_.IsActive(); }

    void Start() override;
    void Update() override;

protected:
    AimPoseAnimation(std::string containerName, float punchDegrees, float punchSeconds)
        : containerName_(std::move(containerName)), punchDegrees_(punchDegrees), punchSeconds_(punchSeconds) {}
    virtual engine::Transform* bone() const = 0;
    // Shows the pose (Euler degrees) and restarts the hold.
    void Pose(const engine::Vector3& degrees);

private:
    std::string containerName_;
    float punchDegrees_;
    float punchSeconds_;
    engine::Ref<engine::Transform> container_;
    float lastModificationTime_ = 0;
    bool needReset_ = false;
    engine::Tween tween_;
};

}  // namespace qel
