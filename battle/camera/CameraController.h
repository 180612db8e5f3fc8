#pragma once
// The battle camera: owns the table of camera modes, of which exactly one is current, and
// is the one way to move the camera. The turn order switches it at each turn start and waits
// for the move's completion; the throw switches to the shell camera; the game over to the
// finish camera. It also follows every personage's action-mode switch.
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>
#include <map>

namespace engine {
class Camera;
}

namespace qel {

class CameraMode;
class InGamePersonage;

class CameraController : public engine::Component {
public:
    enum class CameraType : int { None = 0, PlayerAiming = 1, Grenade = 2, Strategic = 3, EnemyTurn = 4, Finish = 5, Start = 6 };

    static constexpr engine::Vector3 StartPosition{2.5f, 38.6f, -12.8f};
    static constexpr float StartPitch = 70;

    // Relays every mode's completion.
    static engine::Event<CameraMode*>& OnCameraAnimationComplete();

    // Once per battle, at its start: makes the modes (on the first call) and puts the camera
    // in its start pose.
    void Initialization();
    // onComplete runs once, at the end of the move this switch starts (a restart of the
    // same mode carries it to the end of the restarted move). A type without a mode only
    // stops the current one.
    void SwitchMode(CameraType type, engine::Transform* target, std::function<void()> onComplete);
    void Cleanup();
    void StartCamera();

    CameraType CurrentType() const { return currentType_; }
    CameraMode* CurrentMode() const { return currentMode_.get(); }
    CameraMode* Mode(CameraType type) const;
    engine::Camera* MainCamera() const { return mainCamera_.get(); }

    void OnDestroy() override;

private:
    void OnSetModePersonage(InGamePersonage* personage);
    void SwitchNow(CameraType type, engine::Transform* target, std::function<void()> onComplete);

    // Keyed by the enum, so any walk over it runs in type order.
    std::map<CameraType, engine::Ref<CameraMode>> cameraModes_;
    engine::Ref<CameraMode> currentMode_;
    CameraType currentType_ = CameraType::None;
    engine::Ref<engine::Camera> mainCamera_;
    // Nothing sets it yet; while set, a switch waits for the current mode's completion.
    bool isStartModePlayed_ = false;
};

}  // namespace qel
