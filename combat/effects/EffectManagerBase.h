#pragma once
// The base of the stateless per-type effect handlers the effects manager calls: when an
// effect is made, on each tick, when it is removed, and to choose a spell's targets.
#include "combat/targets/SpellTarget.h"
#include "core/data/CombatRecords.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qel {

class Effect;
class EffectReceiver;
class Health;
struct SourceData;

class EffectManagerBase {
public:
    virtual ~EffectManagerBase() = default;

    virtual std::shared_ptr<Effect> CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                                 EffectReceiver* receiver, int effectIndex,
                                                 const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                                 const std::any& additionalData);
    virtual void OnTick(Effect& /*effect*/) {}
    virtual void OnRemoveEffect(Effect& /*effect*/) {}
    // The pairs on the resolved side, in their given order.
    virtual std::shared_ptr<SpellTarget> GetTarget(HealthType casterHealthType, HealthType target,
                                                   const std::vector<TargetPair>& availableTargets);

    // A spell names its target side as seen by an Ally caster; an Enemy caster flips it.
    static HealthType GetCorrectHealthType(HealthType casterHealthType, HealthType spellTargetHealthType);
    // Side All matches every unit whose side is not None; any other side only itself.
    static bool MatchesSide(HealthType resolved, HealthType unitSide);

protected:
    // Value x the source's power, unless the data ignores power.
    static float PoweredValue(const Effect& effect);
    // The pairs on the resolved side for which `level` answers a value, lowest first (equal
    // values keep their given order).
    static std::shared_ptr<SpellTarget> LowestFirst(HealthType casterHealthType, HealthType target,
                                                    const std::vector<TargetPair>& availableTargets,
                                                    const std::function<std::optional<float>(Health&)>& level);
};

}  // namespace qel
