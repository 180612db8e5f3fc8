#pragma once
// The cluster bomb: its first hit arms it; `timer` seconds later it releases its sub-shells
// one every 0.2 s, flung up and out at random, each flying for the same thrower. It never
// explodes itself and completes when its last sub-shell still going has completed.
#include "battle/shells/Shell.h"

namespace engine {
class ParticleSystem;
}

namespace qel {

class BouncingSubShells : public Shell {
public:
    static constexpr float SPAWN_INTERVAL = 0.2f;
    static constexpr float SPAWN_HEIGHT = 0.2f;

    float timer = 2;
    int subShellsCount = 5;
    PrefabRef subShellPrefab;
    engine::Ref<engine::ParticleSystem> onSpawnShellParticle;
    std::string onSpawnShellSound;

    void OnHitSomething(const ShellContact& contact) override;

private:
    engine::Routine SpawnSubShells();
};

}  // namespace qel
