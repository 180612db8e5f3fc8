/*
 * Starts a bounce chain by making its carrier at the start point and handing it the first target;
 * the carrier does the rest.
 */
#include "combat/spells/SpellCasterBounce.h"

#include "combat/projectiles/ProjectileBounce.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"

namespace qel {

bool SpellCasterBounce::CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target,
                                  SpellCaster* caster) {
    if (!target || !target->IsAvailableTarget()) return false;
    SpellData data = ReadSpell(spellId, sourceData);
    engine::Transform* start = StartPoint(caster, sourceData);
    auto* bounce = MakeCarrier<ProjectileBounce>(&ProjectilesData::BounceProjectile, start);
    // Nothing has started without a carrier, so the answer is false. True below means only that
    // the chain began, not that a unit was hit.
    if (!bounce) return false;
    bounce->Initialization(spellId, sourceData, target->GetFirstTarget(), data.SpellViewData, start);
    return true;
}

}  // namespace qel
