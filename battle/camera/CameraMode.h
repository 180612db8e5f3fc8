#pragma once
// The base of every battle camera mode: a mode moves the one main camera of the scene its
// own way while it is active, and reports the end of its move once to whoever waits on it.
// The controller plays and stops the modes; a mode ticks itself after the frame's updates
// (or on the physics steps) only while active.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Camera;
}

namespace qel {

class InGamePersonage;

class CameraMode : public engine::Component {
public:
    // Handlers run at most once: a completion drops them all.
    engine::Event<CameraMode*> OnAnimationComplete;
    // The controller's relay, told of every completion (not dropped).
    std::function<void(CameraMode*)> completionRelay;

    virtual void Play(engine::Transform* target) = 0;
    virtual void Stop();
    virtual void TickLateUpdate() {}
    virtual void TickFixedUpdate() {}

    void Activate() { isActive_ = true; }
    bool IsActive() const { return isActive_; }
    // Raises OnAnimationComplete, then forgets its handlers.
    void AnimationComplete();

    engine::Camera* MainCamera() const { return mainCamera_.get(); }

    void Awake() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // Follows the action event (start and end of a throw, ability or walk) of the personage
    // on `target`, if it is one; Unhook lets go of it again.
    void HookPersonage(engine::Transform* target);
    void UnhookPersonage();
    virtual void OnPersonageAction() {}
    InGamePersonage* HookedPersonage() const { return hooked_.get(); }

    // A timed move of the camera, smoothstep-eased, ending exactly on its target pose.
    struct Move {
        engine::Vector3 startPosition{0, 0, 0}, targetPosition{0, 0, 0};
        engine::Quaternion startRotation{1, 0, 0, 0}, targetRotation{1, 0, 0, 0};
        float elapsed = 0;
        float duration = 0;
        bool running = false;
    };
    // From the camera's pose now.
    void BeginMove(const engine::Vector3& position, const engine::Quaternion& rotation, float duration);
    // Advances the move by the frame's game time; true on the step it ends.
    bool StepMove();

    // With nothing to move (no camera, no target) the waiting flow still needs its
    // completion: it comes on the next frame, unless a stop or a new play comes first.
    void CompleteNextFrame();

    engine::Transform* CameraTransform() const;

    Move move_;
    engine::Ref<engine::Camera> mainCamera_;
    bool isActive_ = false;

private:
    engine::Ref<InGamePersonage> hooked_;
};

}  // namespace qel
