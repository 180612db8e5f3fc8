#pragma once
// Where the combat model switches a unit's colliders. Kept in one place so the physics
// colliders replace the stand-in type here alone.
#include "engine/Object.h"

namespace qel {

// A unit's collider as far as the combat model needs it: something to switch on and off.
using UnitCollider = engine::Component;

class ColliderAccess {
public:
    // The collider on the object itself; none while the physics layer has no colliders.
    static UnitCollider* OnObject(engine::GameObject* go);
    static void SetEnabled(UnitCollider* collider, bool enabled);
};

}  // namespace qel
