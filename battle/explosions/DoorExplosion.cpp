#include "battle/explosions/DoorExplosion.h"

#include "battle/explosions/MayExplode.h"
#include "engine/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace qel {

void DoorExplosion::OnExplodeDoor() {
    if (mayExplode) mayExplode->CantHit = false;
    if (joint) {
        // Disabled at once, so the door is free before the next step; destroyed at frame end.
        joint->setEnabled(false);
        engine::Destroy(joint.get());
    }
    if (rb) rb->setConstraints(engine::FreezeNone);
}

}  // namespace qel
