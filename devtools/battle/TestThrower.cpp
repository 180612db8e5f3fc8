/*
 * Launches shells by an impulse on their rigid body, either along the thrower's forward axis or
 * along a computed arc. Both routes spawn the shell at the thrower and then keep one order:
 * BeforeThrow, the impulse, OnThrow.
 */
#include "devtools/battle/TestThrower.h"

#include "battle/aim/BallisticApexSolver.h"
#include "battle/shells/Shell.h"
#include "core/pool/PrefabsManager.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"

namespace qel::devtools {
namespace {
Shell* Spawn(const PrefabRef& shellTemplate, const engine::Vector3& at) {
    if (shellTemplate.IsNone()) return nullptr;
    auto* instance = PrefabsManager::Instantiate(shellTemplate);
    if (!instance) return nullptr;
    auto* shell = instance->GetComponent<Shell>();
    if (!shell) {
        // An instance that turns out to hold no shell is given back here, or it would be left
        // behind with no one pointing to it.
        PrefabsManager::Destroy(instance->gameObject());
        return nullptr;
    }
    // Placed before it is activated, so whatever runs on activation already sees the launch
    // position.
    instance->transform()->setPosition(at);
    instance->gameObject()->SetActive(true);
    return shell;
}
}  // namespace

void TestThrower::SetShell(const PrefabRef& shellTemplate) { shell = shellTemplate; }

Shell* TestThrower::Throw() {
    // Forward has length 1, so power is the whole impulse: 100 on a body of mass 4 adds a speed of
    // 25.
    return Launch(transform()->forward() * power);
}

Shell* TestThrower::ThrowToTarget() {
    auto* to = target.get();
    if (!to) return nullptr;
    auto* s = Spawn(shell, transform()->position());
    if (!s) return nullptr;
    engine::Vector3 direction{0, 0, 0};
    float force = 0;
    // The body of the shell itself, so the impulse fits its mass.
    if (!BallisticApexSolver::TryGetDirectionAndImpulseByApex(s->RB(), transform()->position(), to->position(), apexY,
                                                             direction, force)) {
        // The shell had to be spawned to supply its body, so without an arc it is destroyed again,
        // unthrown.
        PrefabsManager::Destroy(s->gameObject());
        return nullptr;
    }
    s->BeforeThrow();
    if (auto* body = s->RB()) body->AddForce(direction * force, engine::ForceMode::Impulse);
    s->OnThrow(nullptr, nullptr, nullptr);
    return s;
}

Shell* TestThrower::Launch(const engine::Vector3& impulse) {
    auto* s = Spawn(shell, transform()->position());
    if (!s) return nullptr;
    s->BeforeThrow();
    if (auto* body = s->RB()) body->AddForce(impulse, engine::ForceMode::Impulse);
    s->OnThrow(nullptr, nullptr, nullptr);
    return s;
}

void TestThrower::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::T)) Throw();
}

}  // namespace qel::devtools
