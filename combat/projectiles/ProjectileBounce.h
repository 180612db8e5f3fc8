#pragma once
// Stand-in until projectiles land: hits the first target of the chain at once.
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/targets/SpellTarget.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Object.h"

namespace qel {

class ProjectileBounce : public engine::Component {
public:
    void Initialization(int spellId, const SourceData& sourceData, TargetPair target,
                        const SpellViewData& /*spellViewData*/, engine::Transform* /*projectileStartTransform*/) {
        SpellData data = SpellDataExtensions::GetModifiedSpellData(spellId, sourceData.Modificators());
        if (Health* h = target.health.get(); h && !h->IsDeath() && h->EffectReceiver())
            h->EffectReceiver()->AddEffects(data.Effects, sourceData, data.DontRemoveEffectOnEnd);
        PrefabsManager::Destroy(gameObject());
    }
};

}  // namespace qel
