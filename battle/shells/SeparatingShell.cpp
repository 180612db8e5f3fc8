/*
 * Ends in one of two ways, chosen by whether the tap or the first hit comes first. A tap runs
 * Split, which launches the carried shells and leaves completion to their reports; a hit without a
 * tap explodes the shell and completes it at once.
 */
#include "battle/shells/SeparatingShell.h"

#include "battle/explosions/Explosion.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

#include <exception>
#include <stdexcept>

namespace qel {

void SeparatingShell::OnTap() {
    Shell::OnTap();
    HideView();
    try {
        Split();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        OnComplete();
    }
}

void SeparatingShell::Split() {
    const engine::Vector3 parentVelocity = RB() ? RB()->velocity() : engine::Vector3(0);
    int launched = 0;
    for (auto& ref : additionalShells) {
        Shell* child = ref.get();
        if (!child) throw std::runtime_error("[SeparatingShell] => a carried shell is missing");
        const engine::Vector3 forward = child->transform()->forward();
        LaunchSubShell(child, child->transform()->position());
        // With the parent flying at 10 along z and a child facing x, the child leaves at (5, 0,
        // 8).
        if (auto* body = child->RB())
            body->setVelocity(parentVelocity * CHILD_PARENT_SPEED_SHARE + forward * CHILD_SPREAD_SPEED);
        ++launched;
    }
    // With nothing inside there is nothing to wait for.
    if (launched == 0) OnComplete();
}

void SeparatingShell::OnHitSomething(const ShellContact& contact) {
    if (IsActivated()) return;
    SetIsActivated(true);
    Shell::OnHitSomething(contact);
    if (IsTaped()) return;  // the invisible parent waits for its children
    // Closes both tap paths, the pointer check in Update and CallTapLogic.
    CanTap = false;
    HideView();
    if (auto* body = RB()) body->setIsKinematic(true);
    ExplodeAndReport(mainExplosion.get());
    OnComplete();
}

}  // namespace qel
