#pragma once
// Brings units into play for its source: ceil(Value) instances of the entity's template,
// each placed at a spawn point or on the mesh one step ahead of the source, given the
// source's side, set up Idle and handed to the source's Summons registry. When the effect
// ends, its units die in that same registry, whichever unit the effect sat on.
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class SummonEffect : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
    void OnRemoveEffect(Effect& effect) override;
    // The mesh point nearest to pos (within 2, then refined within 0.1), else the origin.
    static engine::Vector3 GetClosesPosition(const engine::Vector3& pos);
};

}  // namespace qel
