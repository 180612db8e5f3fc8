#pragma once
// The timer grenade: its first hit arms it, `timer` seconds of game time later it hides,
// explodes, reports the bodies hit and completes. Later hits change nothing.
#include "battle/shells/Shell.h"

namespace qel {

class DefaultShell : public Shell {
public:
    float timer = 2;
    engine::Ref<Explosion> explosion;

    void OnHitSomething(const ShellContact& contact) override;

private:
    engine::Routine ExplodeAfterTimer();
};

}  // namespace qel
