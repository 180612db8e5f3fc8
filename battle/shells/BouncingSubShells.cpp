#include "battle/shells/BouncingSubShells.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"

namespace qel {

void BouncingSubShells::OnHitSomething(const ShellContact& contact) {
    if (IsActivated()) return;
    SetIsActivated(true);
    Shell::OnHitSomething(contact);
    StartCoroutine(SpawnSubShells());
}

engine::Routine BouncingSubShells::SpawnSubShells() {
    co_await engine::WaitForSeconds(timer);
    for (int i = 0; i < subShellsCount; ++i) {
        Shell* sub = SpawnSubShell(subShellPrefab, transform()->position() + engine::Vector3(0, SPAWN_HEIGHT, 0));
        if (!sub) {
            engine::Log::Error("[BouncingSubShells] => no sub-shell from template {}", subShellPrefab.UniqueId);
        } else if (auto* body = sub->RB()) {
            // Drawn in this order for every sub-shell, so one seed scatters them one way.
            const float rx = engine::Random::Range(-0.7f, 0.7f);
            const float ry = engine::Random::Range(0.6f, 1.0f);
            const float rz = engine::Random::Range(-0.7f, 0.7f);
            const float s = static_cast<float>(engine::Random::Range(5, 10));
            body->setVelocity(engine::Vector3(rx, ry, rz) * s);
        }
        if (auto* particle = onSpawnShellParticle.get()) particle->Play();
        PlayPitched(onSpawnShellSound, 0.9f, 1.1f);
        if (i == subShellsCount - 1) HideView();
        // The first four touch bodies at once; later ones wait out their own delay.
        if (sub && i <= 3) sub->enemyInteractionDelay = 0;
        co_await engine::WaitForSeconds(SPAWN_INTERVAL);
    }
    // Nothing left to wait for when no sub-shell could be made.
    if (LeftCompleteCount() <= 0) OnComplete();
}

}  // namespace qel
