/*
 * Holds the state of a pending cast, decides at its end whether the early zone goes, and describes
 * itself as text for logs.
 */
#include "combat/spells/SpellCast.h"

#include <fmt/format.h>

#include "combat/health/Health.h"
#include "combat/zones/SpellZone.h"
#include "core/serialization/EasySerializer.h"

namespace qel {

// The layer follows from the state waited for: empty or Idle gives layer 0, another name such as
// None gives layer 1.
SpellCast::SpellCast(int spellId, const ::qel::SourceData& sourceData, std::shared_ptr<SpellTarget> target,
                     bool ignoreCooldown, bool ignoreMana, bool isAuraTick, const std::string& waitAnimationState,
                     bool ignoreLookAtTarget)
    : SpellId(spellId),
      SourceData(sourceData),
      Target(std::move(target)),
      IgnoreCooldown(ignoreCooldown),
      IgnoreMana(ignoreMana),
      IsAuraTick(isAuraTick),
      IgnoreLookAtTarget(ignoreLookAtTarget),
      WaitAnimationState(waitAnimationState),
      WaitAnimationLayerIndex(waitAnimationState.empty() || waitAnimationState == "Idle" ? 0 : 1) {}

// Both flags are needed, because SpellCaster marks a cast complete even when CastSpell refused it,
// and then the zone has to go too.
void SpellCast::StopCasting() {
    if (SpellZone && !(IsCastComplete && IsDelivered)) SpellZone->DestroyZone();
}

std::string SpellCast::ToString() const {
    std::string s = fmt::format("SpellID:{}", SpellId);
    if (SourceData.SourceHealth) s += " From:" + SourceData.SourceHealth->gameObject()->name();
    return s;
}

std::string SpellCast::ToJson() const {
    auto b = [](bool v) { return v ? "true" : "false"; };
    // The state's placeholder has no quotes around it, so Serialize has to supply them.
    return fmt::format(
        "{{\"CurrentCastDuration\":{},\"IgnoreCooldown\":{},\"IgnoreLookAtTarget\":{},\"IgnoreMana\":{},"
        "\"IsAction\":{},\"IsAuraTick\":{},\"IsCastComplete\":{},\"SpellId\":{},\"WaitAnimationLayerIndex\":{},"
        "\"WaitAnimationState\":{}}}",
        CurrentCastDuration, b(IgnoreCooldown), b(IgnoreLookAtTarget), b(IgnoreMana), b(IsAction), b(IsAuraTick),
        b(IsCastComplete), SpellId, WaitAnimationLayerIndex, EasySerializer::Serialize(WaitAnimationState));
}

}  // namespace qel
