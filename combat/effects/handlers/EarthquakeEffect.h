/*
 * The knock-down happens once, at creation; the class adds no tick or removal step, so ending the
 * effect does not raise the unit.
 */
#pragma once
// Knocks the holder down (through its FallEffectTemp).
#include "combat/effects/EffectManagerBase.h"

namespace qel {

class EarthquakeEffect : public EffectManagerBase {
public:
    std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                         EffectReceiver* receiver, int effectIndex,
                                         const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                         const std::any& additionalData) override;
};

}  // namespace qel
