/*
 * Runs one countdown per activation and returns the object to the pool when it ends.
 */
#include "combat/projectiles/AutoDestroy.h"

#include "core/delay/DelayCallManager.h"
#include "core/pool/PrefabsManager.h"

namespace qel {

void AutoDestroy::OnEnable() {
    Cancel();
    engine::Ref<AutoDestroy> self(this);
    delayedDestroy_ = DelayCallManager::DelayCall(
        [self] {
            if (!self) return;
            // Cleared before the return to the pool, so that a Cancel during deactivation does not
            // use the id of a call that already ran.
            self->delayedDestroy_ = -1;
            PrefabsManager::Destroy(self->gameObject(), 0);
        },
        destroyTime, true);
}

void AutoDestroy::OnDisable() { Cancel(); }

void AutoDestroy::OnDestroy() { Cancel(); }

void AutoDestroy::Cancel() {
    if (delayedDestroy_ >= 0) DelayCallManager::Cancel(delayedDestroy_);
    delayedDestroy_ = -1;
}

}  // namespace qel
