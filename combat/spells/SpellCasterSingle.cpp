/*
 * Sends one projectile from the start point at the first target; AutoTarget decides whether it
 * homes in or flies straight.
 */
#include "combat/spells/SpellCasterSingle.h"

#include "combat/projectiles/Projectile.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"

namespace qel {

bool SpellCasterSingle::CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target,
                                  SpellCaster* caster) {
    // Tested before anything is made, so a refused cast leaves no carrier behind.
    if (!target || !target->IsAvailableTarget()) return false;
    SpellData data = ReadSpell(spellId, sourceData);
    engine::Transform* start = StartPoint(caster, sourceData);
    auto* projectile = MakeCarrier<Projectile>(&ProjectilesData::SingleProjectile, start);
    // False tells the caller that no projectile left, which is different from one that flies and
    // misses.
    if (!projectile) return false;
    projectile->Initialization(spellId, sourceData, target->GetFirstTarget(), data, start, nullptr, data.AutoTarget,
                               {0, 0, 0}, data.ProjectileLifeTime, 0, nullptr);
    return true;
}

}  // namespace qel
