/*
 * Both helpers accept null, so the result of a lookup can be passed straight on to SetEnabled.
 */
#include "combat/health/ColliderAccess.h"

namespace qel {

UnitCollider* ColliderAccess::OnObject(engine::GameObject* go) { return go ? go->GetComponent<UnitCollider>() : nullptr; }

void ColliderAccess::SetEnabled(UnitCollider* collider, bool enabled) {
    if (collider) collider->setEnabled(enabled);
}

}  // namespace qel
