/*
 * Follows a personage's health and walker events to keep its claimed point and its hurt flag
 * current, and turns a target point into a throw. Initialization adds the handlers under a key
 * made from this object; Unhook takes them off by the same key, on a new Initialization and on
 * destruction, because they capture this.
 */
#include "battle/ai/AiPersonage.h"

#include "battle/actions/PersonageThrowManager.h"
#include "battle/aim/BallisticApexSolver.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "engine/Log.h"

namespace qel {

void AiPersonage::Initialization(std::function<void(AiPersonage*)> onComplete) {
    onCompleteAction = std::move(onComplete);
    Personage = GetComponent<InGamePersonage>();
    Unhook();
    auto* personage = Personage.get();
    if (!personage) return;
    const auto key = engine::HandlerKey(this);
    if (auto* health = personage->Health()) {
        health->OnDeath.Add(key, [this](Health*) { PreferTrenchPoint.reset(); });
        health->OnChangeHealth.Add(key, [this](float amount, engine::GameObject*, engine::GameObject*) {
            // A positive change, such as healing, leaves the flag as it is.
            if (amount < 0) ReceivedDamageOnThisPoint = true;
        });
    }
    // The flag speaks of one point, so the walker's destination event clears it for the next.
    if (auto* walker = personage->MoveComponent())
        walker->OnDestinationEvent.Add(key, [this] { ReceivedDamageOnThisPoint = false; });
    hooked_ = true;
}

bool AiPersonage::ShootToPosition(const engine::Vector3& point) {
    auto* personage = Personage.get();
    auto* thrower = personage ? personage->ThrowManager() : nullptr;
    auto* shell = thrower ? thrower->CurrentShell() : nullptr;
    engine::Vector3 direction{0, 0, 0};
    float force = 0;
    // The null test comes first because the solver call reads the shell's body and position.
    if (!shell || !BallisticApexSolver::TryGetDirectionAndImpulseByApex(shell->RB(), shell->transform()->position(),
                                                                        point, ShotApexHeight, direction, force)) {
        engine::Log::Error("Something wrong with throw!");
        // A failed shot reports completion from here; after a successful throw this method does
        // not call the handler.
        if (onCompleteAction) onCompleteAction(this);
        return false;
    }
    ThrowParameters launch;
    launch.Direction = direction;
    launch.Force = force;
    launch.Angle = 0;
    thrower->OnThrow(launch);
    return true;
}

void AiPersonage::Unhook() {
    // The flag makes a repeated call do nothing.
    if (!hooked_) return;
    hooked_ = false;
    auto* personage = Personage.get();
    if (!personage) return;
    const auto key = engine::HandlerKey(this);
    if (auto* health = personage->Health()) {
        health->OnDeath.Remove(key);
        health->OnChangeHealth.Remove(key);
    }
    if (auto* walker = personage->MoveComponent()) walker->OnDestinationEvent.Remove(key);
}

void AiPersonage::OnDestroy() { Unhook(); }

}  // namespace qel
