#pragma once
// The split shell: a tap in flight (any pointer press for the player's team, CallTapLogic
// for the AI) hides it and sends out the shells carried inside it along its path, each
// fanned out by its own forward axis. Untapped, it explodes at its first hit and can no
// longer be split. Tapped, it completes once all its children have.
#include "battle/shells/Shell.h"

#include <vector>

namespace qel {

class SeparatingShell : public Shell {
public:
    static constexpr float CHILD_PARENT_SPEED_SHARE = 0.8f;
    static constexpr float CHILD_SPREAD_SPEED = 5.0f;

    engine::Ref<Explosion> mainExplosion;
    std::vector<engine::Ref<Shell>> additionalShells;  // inactive children of the template

    void OnTap() override;
    void OnHitSomething(const ShellContact& contact) override;

private:
    void Split();
};

}  // namespace qel
