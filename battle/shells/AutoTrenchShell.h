#pragma once
// The trench-fire shell: its first hit sends it hopping onto the nearest free point of the
// opposing trench, when one lies within 5; landed 1 above it, it sends one sub-shell along
// each world direction (forward, right, back, left) without gravity, and completes when all
// of them have. Without a point in reach it completes at once, without any explosion.
#include "battle/shells/Shell.h"

#include <vector>

namespace qel {

class TrenchPoint;

class AutoTrenchShell : public Shell {
public:
    static constexpr float MAX_JUMP_DISTANCE = 5.0f;
    static constexpr float JUMP_TIME = 1.2f;
    static constexpr float JUMP_HEIGHT = 1.2f;
    static constexpr float LANDING_HEIGHT = 1.0f;
    static constexpr float SUB_SHELL_SPEED = 5.0f;

    // World forward, right, back, left, in this order.
    std::vector<engine::Vector3> directions{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    PrefabRef subShellPrefab;
    bool CanExplode() const { return canExplode_; }

    // The opposing trench's free point it would jump to from here; none out of reach.
    TrenchPoint* JumpTarget() const;

    void OnHitSomething(const ShellContact& contact) override;

private:
    engine::Routine JumpAndFire();
    void SpawnFire();

    bool canExplode_ = false;
};

}  // namespace qel
