/*
 * Chooses which camera mode drives the battle camera and hands it a target. Requests come from
 * outside through SwitchMode or from the personage action-mode event, and both end in SwitchNow,
 * which stops the old mode, records the new one and plays it. Completions travel back on two
 * paths: a handler on the mode itself for the caller's onComplete, and a relay into the global
 * event for other listeners. Initialization sets up the event hooks and relays, and Cleanup takes
 * them down.
 */
#include "battle/camera/CameraController.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/camera/CameraEnemyTurnMode.h"
#include "battle/camera/CameraGrenadeMode.h"
#include "battle/camera/CameraPlayerAimingMode.h"
#include "battle/camera/CameraStrategicMode.h"
#include "battle/camera/FinishCameraMode.h"
#include "battle/camera/MainCameraComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "engine/platform/Camera.h"

#include <memory>
#include <string_view>
#include <utility>

namespace qel {
namespace {
// Held through engine::Global rather than in a controller, so listeners can subscribe without
// having a controller at hand.
struct CameraEvents {
    engine::Event<CameraMode*> onCameraAnimationComplete;
};

std::string_view TypeName(CameraController::CameraType type) {
    switch (type) {
        case CameraController::CameraType::None: return "None";
        case CameraController::CameraType::PlayerAiming: return "PlayerAiming";
        case CameraController::CameraType::Grenade: return "Grenade";
        case CameraController::CameraType::Strategic: return "Strategic";
        case CameraController::CameraType::EnemyTurn: return "EnemyTurn";
        case CameraController::CameraType::Finish: return "Finish";
        case CameraController::CameraType::Start: return "Start";
    }
    // Every enumerator returns above, so this is reached only by a value cast from outside the
    // enum.
    return "Unknown";
}
}  // namespace

engine::Event<CameraMode*>& CameraController::OnCameraAnimationComplete() {
    return engine::Global<CameraEvents>().onCameraAnimationComplete;
}

void CameraController::Initialization() {
    if (cameraModes_.empty()) {
        cameraModes_[CameraType::PlayerAiming] = gameObject()->AddComponent<CameraPlayerAimingMode>();
        cameraModes_[CameraType::Grenade] = gameObject()->AddComponent<CameraGrenadeMode>();
        cameraModes_[CameraType::Strategic] = gameObject()->AddComponent<CameraStrategicMode>();
        cameraModes_[CameraType::EnemyTurn] = gameObject()->AddComponent<CameraEnemyTurnMode>();
        cameraModes_[CameraType::Finish] = gameObject()->AddComponent<FinishCameraMode>();
    }
    auto& modeSwitches = PersonageActionModes::OnSetModePersonage();
    // Removing first keeps a repeated Initialization from leaving two subscriptions under the same
    // key.
    modeSwitches.Remove(engine::HandlerKey(this));
    modeSwitches.Add(engine::HandlerKey(this), [this](InGamePersonage* p) { OnSetModePersonage(p); });
    // Set on every call and not just when the modes are made, because Cleanup clears the relays
    // while the modes stay in the table.
    for (auto& [type, mode] : cameraModes_)
        if (auto* m = mode.get())
            m->completionRelay = [](CameraMode* done) { OnCameraAnimationComplete().Invoke(done); };
    // Forgetting the old mode means the first switch afterwards has nothing to stop or wait for.
    currentMode_.reset();
    currentType_ = CameraType::None;
    StartCamera();
}

void CameraController::StartCamera() {
    mainCamera_ = MainCameraComponent::Find();
    auto* camera = mainCamera_.get();
    if (!camera) return;
    camera->transform()->setPosition(StartPosition);
    camera->transform()->setRotation(engine::QuaternionFromEuler({StartPitch, 0, 0}));
}

CameraMode* CameraController::Mode(CameraType type) const {
    auto it = cameraModes_.find(type);
    // find is used because operator[] would insert an empty entry for types without a mode, such
    // as None and Start.
    return it == cameraModes_.end() ? nullptr : it->second.get();
}

void CameraController::SwitchMode(CameraType type, engine::Transform* target, std::function<void()> onComplete) {
    engine::Log::Info("CameraController => SwitchMode: type: {}", TypeName(type));
    auto* current = currentMode_.get();
    if (!isStartModePlayed_ || !current) {
        SwitchNow(type, target, std::move(onComplete));
        return;
    }
    // Queued behind the current move: a one-shot handler switches once it completes.
    engine::Ref<engine::Transform> queuedTarget(target);
    current->OnAnimationComplete.Add(
        engine::HandlerKey(this), [self = engine::Ref<CameraController>(this), type, queuedTarget,
                                   done = std::move(onComplete)](CameraMode*) mutable {
            if (self) self->SwitchNow(type, queuedTarget.get(), std::move(done));
        });
}

void CameraController::SwitchNow(CameraType type, engine::Transform* target, std::function<void()> onComplete) {
    // Stopping comes before the lookup, so a type without a mode still ends the current move;
    // currentMode_ and currentType_ then keep their former values.
    if (auto* current = currentMode_.get()) current->Stop();
    auto* mode = Mode(type);
    if (!mode) return;
    currentMode_ = mode;
    currentType_ = type;
    if (onComplete) {
        // Shared ownership lets copies of the handler refer to one callable instead of copying its
        // captures.
        auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
        // Added after the old mode has stopped and before Play, so the handler is in place by the
        // time the new move begins.
        mode->OnAnimationComplete.Add(engine::HandlerKey(this), [done](CameraMode*) { (*done)(); });
    }
    mode->Play(target);
}

// Team 0 gets the aiming view for a throw and the strategic view for moving or an ability. Other
// teams cause a switch only for a throw, to the enemy turn view; their moves and abilities leave
// the current mode in charge.
void CameraController::OnSetModePersonage(InGamePersonage* personage) {
    auto* modes = personage ? personage->Modes() : nullptr;
    if (!modes) return;
    switch (modes->CurrentMode) {
        case PersonageActionModeType::ThrowAbility:
            SwitchMode(personage->TeamId == 0 ? CameraType::PlayerAiming : CameraType::EnemyTurn, personage->transform(),
                       nullptr);
            break;
        case PersonageActionModeType::Ability:
        case PersonageActionModeType::Move:
            if (personage->TeamId == 0) SwitchMode(CameraType::Strategic, personage->transform(), nullptr);
            break;
        default: break;
    }
}

void CameraController::Cleanup() {
    // The subscribed handler captures this controller, so it must be gone before the controller
    // is. OnDestroy runs Cleanup too, so each step here has to tolerate a second call.
    PersonageActionModes::OnSetModePersonage().Remove(engine::HandlerKey(this));
    for (auto& [type, mode] : cameraModes_)
        if (auto* m = mode.get()) m->completionRelay = nullptr;
    isStartModePlayed_ = false;
}

void CameraController::OnDestroy() { Cleanup(); }

}  // namespace qel
