/*
 * Sends several projectiles for one spell, in one of two ways chosen by AutoTarget. With it, the
 * listed targets within reach get a homing projectile each. Without it, a fan of straight
 * projectiles spreads around the line from the start point to the first target.
 */
#include "combat/spells/SpellCasterMultiTarget.h"

#include <glm/glm.hpp>

#include "combat/health/Health.h"
#include "combat/projectiles/Projectile.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Transform.h"

namespace qel {

bool SpellCasterMultiTarget::CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target,
                                       SpellCaster* caster) {
    if (!target || !target->IsAvailableTarget()) return false;
    SpellData data = ReadSpell(spellId, sourceData);
    engine::Transform* start = StartPoint(caster, sourceData);
    if (data.AutoTarget) {
        // A main pair is a list of one.
        std::vector<TargetPair> list = target->Targets() ? *target->Targets() : std::vector<TargetPair>{target->MainTarget()};
        engine::Vector3 source = sourceData.SourceHealth ? sourceData.SourceHealth->transform()->position()
                                                         : start->position();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            // The first entry is not measured at all; later ones need a health no farther than
            // SecondRadius from the source unit.
            bool skip = i > 0 && (!entry.health ||
                                  glm::length(entry.health->transform()->position() - source) > data.SecondRadius);
            if (!skip) {
                if (auto* p = MakeCarrier<Projectile>(&ProjectilesData::SingleProjectile, start))
                    p->Initialization(spellId, sourceData, entry, data, start, nullptr, true, {0, 0, 0},
                                      data.ProjectileLifeTime, static_cast<int>(i), nullptr);
            }
            // Places in the list are counted, not projectiles: with TargetsCount 3 and only the
            // second entry out of reach, two projectiles start.
            if (static_cast<int>(i) + 1 >= data.TargetsCount) break;
        }
        return true;
    }
    Projectile::HitList hits;
    // One list is shared by the whole fan; without OneHitPerTarget the projectiles get null
    // instead.
    if (data.OneHitPerTarget) hits = std::make_shared<Projectile::HitList::element_type>();
    TargetPair first = target->GetFirstTarget();
    if (!first.collider) return true;
    const engine::Vector3 aimAt = first.collider->transform()->position();
    const engine::Vector3 origin = start->position();
    const engine::Vector3 d = aimAt - origin;
    for (int i = 0; i < data.TargetsCount; ++i) {
        engine::Vector3 aim = aimAt;
        if (i > 0) {
            // The sides alternate while the angle widens every second step: with Angle 10, i = 1,
            // 2, 3, 4 gives k = 1, 1, 2, 2 and yaw -10, 10, -20, 20.
            int k = (i % 2) + (i / 2);
            float yaw = static_cast<float>(k * data.Angle) * (i % 2 == 1 ? -1.f : 1.f);
            // The offset from the start point is turned, not the aim point itself, so every aim
            // lies as far from the start as the first target.
            aim = origin + engine::QuaternionFromEuler({1, yaw, 1}) * d;
        }
        if (auto* p = MakeCarrier<Projectile>(&ProjectilesData::SingleProjectile, start))
            p->Initialization(spellId, sourceData, first, data, start, nullptr, false, aim, data.ProjectileLifeTime, 0,
                              hits);
    }
    return true;
}

}  // namespace qel
