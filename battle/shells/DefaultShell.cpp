/*
 * Waits out a timer after the first hit in a coroutine, then ends the shell through the base
 * class's explosion and completion steps.
 */
#include "battle/shells/DefaultShell.h"

#include "battle/explosions/Explosion.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace qel {

void DefaultShell::OnHitSomething(const ShellContact& contact) {
    if (IsActivated()) return;
    SetIsActivated(true);
    Shell::OnHitSomething(contact);
    StartCoroutine(ExplodeAfterTimer());
}

engine::Routine DefaultShell::ExplodeAfterTimer() {
    co_await engine::WaitForSeconds(timer);
    HideView();
    if (auto* body = RB()) body->setIsKinematic(true);
    // Hits go out before completion, because the completion handler may release the shell.
    ExplodeAndReport(explosion.get());
    OnComplete();
}

}  // namespace qel
