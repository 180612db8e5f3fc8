#pragma once
// A shell launcher for trying shells and ballistic aims: T launches a shell straight ahead,
// ThrowToTarget lobs one at the target over an arc peaking at apexY. Each launch is a new,
// independent shell with no owner and no callbacks.
#include "core/pool/PrefabComponent.h"
#include "engine/Object.h"

namespace qel {
class Shell;
}

namespace qel::devtools {

class TestThrower : public engine::Component {
public:
    PrefabRef shell;  // the shell template
    float power = 100;
    engine::Ref<engine::Transform> target;
    float apexY = 10;

    // The launched shell, or none without a template.
    Shell* Throw();
    // None when there is no template, no target or no arc through apexY.
    Shell* ThrowToTarget();
    void SetShell(const PrefabRef& shellTemplate);

    void Update() override;

private:
    Shell* Launch(const engine::Vector3& impulse);
};

}  // namespace qel::devtools
