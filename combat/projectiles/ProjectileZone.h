#pragma once
// Stand-in until projectiles land: the thrown carrier arrives at once and starts its zone.
#include "combat/zones/SpellZone.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Object.h"

namespace qel {

class ProjectileZone : public engine::Component {
public:
    void FlyToTarget(SpellZone* zone, float /*projectileSpeed*/) {
        if (zone) zone->ActivateZone(false);
        PrefabsManager::Destroy(gameObject());
    }
    void SetSpellEffect(engine::GameObject* view) { spellEffect_ = view; }

private:
    engine::Ref<engine::GameObject> spellEffect_;
};

}  // namespace qel
