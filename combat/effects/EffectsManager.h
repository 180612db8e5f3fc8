#pragma once
// Creates and refreshes effects on receivers through the per-type handlers, and keeps the
// books that make them removable as a group: which receivers hold effects of a source,
// which sources a caster started, which sources outlive their spell. The books live in the
// run's global state (never reset between battles); a destroyed receiver leaves them.
#include "combat/effects/Effect.h"
#include "combat/targets/SpellTarget.h"
#include "core/data/CombatRecords.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class EffectReceiver;
class EffectManagerBase;
class Health;

class EffectsManager {
public:
    // The new effect when the receiver must record it; none for instant, refreshed or refused ones.
    static std::shared_ptr<Effect> ApplyEffect(EffectReceiver* receiver, const EffectData& effectData,
                                               const SourceData& sourceData, const std::shared_ptr<Effect>& currentEffect,
                                               int effectIndex, bool dontRemoveEffectOnEnd,
                                               const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                               const std::any& additionalData);
    // None when the spell has no effects or its first effect's type has no handler; callers
    // treat none as no target.
    static std::shared_ptr<SpellTarget> GetTarget(const SpellData& spellData, HealthType casterHealthType,
                                                  std::vector<TargetPair>& availableTargets, Health* casterHealth);
    static void CheckIgnoredTargets(const SpellData& spellData, HealthType casterHealthType,
                                    std::vector<TargetPair>& availableTargets, Health* casterHealth);

    static void RemoveEffect(EffectReceiver* receiver, const std::shared_ptr<Effect>& effect);
    // Source-wide (an aura ends, a caster dies); skipped once for a source that outlives its spell.
    static void RemoveEffects(const std::string& sourceId);
    static void RemoveEffects(EffectReceiver* receiver, const std::string& sourceId, bool ignoreMissingEffects);
    static void OnDeathCaster(Health* casterHealth);
    static void OnTick(Effect& effect);

    static EffectManagerBase* Handler(EffectType type);

    // The books, for the receiver and for checks. -1: the source has no entry.
    static int ReceiverEntries(const std::string& sourceId);
    static bool IsIgnored(const std::string& sourceId);
    static std::vector<std::string> CasterSourceIds(Health* casterHealth);
    static std::size_t TickingCount();

    // The tick list every frame walks (on FrameUpdateEvent.OnUpdate); starting again
    // restarts the countdown.
    static void StartTicking(const std::shared_ptr<Effect>& effect, float period);
    static void StopTicking(Effect& effect);
    // A destroyed receiver: its effects stop, and the books forget it.
    static void ForgetReceiver(EffectReceiver* receiver, const std::vector<std::shared_ptr<Effect>>& effects);
    // A destroyed caster: its sources stay as they are, only its own entry goes.
    static void ForgetCaster(Health* casterHealth);

private:
    static void Tick();
};

}  // namespace qel
