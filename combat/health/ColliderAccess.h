#pragma once
// Where the combat model finds and switches a unit's colliders (a dead unit's colliders are
// off, so searches and contacts no longer find it).
#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace qel {

using UnitCollider = engine::Collider;

class ColliderAccess {
public:
    // The collider on the object itself, or none.
    static UnitCollider* OnObject(engine::GameObject* go);
    static void SetEnabled(UnitCollider* collider, bool enabled);
};

}  // namespace qel
