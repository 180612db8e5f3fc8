#include "battle/camera/CameraController.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"


#include <utility>

namespace qel {

void CameraController::Initialization() {
    current_ = CameraType::Start;
    ++switchSerial_;
}

void CameraController::SwitchMode(CameraType type, engine::Transform* target, std::function<void()> onComplete) {
    engine::Log::Info("CameraController => SwitchMode: type: {}", static_cast<int>(type));
    current_ = type;
    const std::uint64_t serial = ++switchSerial_;
    if (target)
        if (auto* cam = engine::Camera::main()) {
            cam->transform()->setPosition(target->position() + offset);
            cam->transform()->LookAt(target->position());
        }
    if (!onComplete) return;
    // A move takes at least a frame; only the newest switch reports.
    StartCoroutine([](CameraController* self, std::uint64_t s, std::function<void()> done) -> engine::Routine {
        co_await engine::NextFrame();
        if (self->switchSerial_ == s) done();
    }(this, serial, std::move(onComplete)));
}

void CameraController::Cleanup() {
    ++switchSerial_;
    StopAllCoroutines();
}

void CameraController::OnDestroy() { Cleanup(); }

}  // namespace qel
