#pragma once
// One pending animated cast of a caster: what to deliver, to whom, with which flags, the
// zone shown early, the animator state to wait for and how long it has been pending.
#include "combat/health/SourceData.h"
#include "combat/targets/SpellTarget.h"
#include "engine/Object.h"

#include <memory>
#include <string>

namespace qel {

class SpellZone;

class SpellCast {
public:
    bool IsAction = false;
    bool IsCastComplete = false;
    // Whether the delivery at the hit went through; a refused one leaves nothing shown.
    bool IsDelivered = false;
    int SpellId = 0;
    ::qel::SourceData SourceData;
    std::shared_ptr<SpellTarget> Target;
    bool IgnoreCooldown = false;
    bool IgnoreMana = false;
    bool IsAuraTick = false;
    bool IgnoreLookAtTarget = false;
    engine::Ref<::qel::SpellZone> SpellZone;
    std::string WaitAnimationState;
    int WaitAnimationLayerIndex = 0;
    float CurrentCastDuration = 0;

    SpellCast(int spellId, const ::qel::SourceData& sourceData, std::shared_ptr<SpellTarget> target,
              bool ignoreCooldown, bool ignoreMana, bool isAuraTick, const std::string& waitAnimationState,
              bool ignoreLookAtTarget);

    // Ends the early zone of a cast that did not deliver.
    void StopCasting();
    std::string ToString() const;
    // The plain fields as compact JSON, for the log of a cast that never ended.
    std::string ToJson() const;
};

}  // namespace qel
