#pragma once
// The battle camera, for now only its entry points: a switch places the main camera at
// once behind its target and reports the move done on a later frame, once.
#include "engine/Object.h"

#include <cstdint>
#include <functional>

namespace qel {

class CameraController : public engine::Component {
public:
    enum class CameraType : int { None = 0, PlayerAiming = 1, Grenade = 2, Strategic = 3, EnemyTurn = 4, Finish = 5, Start = 6 };

    // Where the camera sits relative to its target.
    engine::Vector3 offset{0, 6, -10};

    void Initialization();
    // The one entry for moving the camera; onComplete runs once when the move is done
    // (never for a switch made stale by a later one or by Cleanup).
    void SwitchMode(CameraType type, engine::Transform* target, std::function<void()> onComplete);
    void Cleanup();
    CameraType CurrentType() const { return current_; }

    void OnDestroy() override;

private:
    CameraType current_ = CameraType::None;
    std::uint64_t switchSerial_ = 0;
};

}  // namespace qel
