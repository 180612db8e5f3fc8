/*
 * Places a spell zone where the record asks and sets it going by the record's activation type.
 * GetSpellZone either hands back the zone that the caster's pending cast already holds or makes,
 * places and configures a new one. CastSpell then throws that zone with a carrier, activates it or
 * leaves it waiting.
 */
#include "combat/spells/SpellCasterZone.h"

#include "combat/health/Health.h"
#include "combat/projectiles/ProjectileZone.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"
#include "combat/units/MoveBase.h"
#include "combat/zones/SpellZone.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace qel {

engine::Vector3 SpellCasterZone::AddMoveOffset(Health* targetHealth) {
    if (!targetHealth || !targetHealth->Move() || !targetHealth->Move()->IsMoveNow()) return {0, 0, 0};
    return {0, 0, -1.5f};
}

SpellZone* SpellCasterZone::GetSpellZone(int spellId, const SourceData& sourceData, SpellTarget* target,
                                         SpellCaster* caster) {
    // Without this look at the pending cast a second zone would be made on delivery. The spell id
    // must match, so another spell cast meanwhile gets a zone of its own.
    if (caster && caster->CurrentSpellCast() && caster->CurrentSpellCast()->SpellId == spellId &&
        caster->CurrentSpellCast()->SpellZone)
        return caster->CurrentSpellCast()->SpellZone.get();
    SpellData data = ReadSpell(spellId, sourceData);
    // No start point is passed, because the position is worked out below.
    SpellZone* zone = MakeCarrier<SpellZone>(&ProjectilesData::Zone, nullptr);
    if (!zone) return nullptr;
    const auto& zd = data.SpellZoneData;
    engine::Vector3 position{0, 0, 0};
    switch (zd.GetSpellZonePosition()) {
        case SpellZonePosition::CasterPosition: {
            engine::GameObject* source = sourceData.GetSceneObject();
            if (!source) {
                engine::Log::Error("Something wrong");
                break;
            }
            position = source->transform()->position();
            // The parent is set before the final position, so the zone first joins the caster and
            // is then put on its spot.
            if (zd.ParentToCaster) zone->transform()->SetParent(source->transform(), true);
            break;
        }
        case SpellZonePosition::TargetPosition: {
            TargetPair first = target ? target->GetFirstTarget() : TargetPair{};
            if (!first.collider) {
                engine::Log::Error("Missing target");
                break;
            }
            position = first.collider->transform()->position();
            // A target moving at z 10 gets the zone at z 8.5; a standing one gets it at its
            // collider.
            if (data.PositionPrediction) position += AddMoveOffset(first.health.get());
            break;
        }
        case SpellZonePosition::RandomPosition: break;
    }
    zone->transform()->setPosition(position);
    zone->SetParameters(spellId, sourceData, data);
    return zone;
}

bool SpellCasterZone::CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) {
    SpellData data = ReadSpell(spellId, sourceData);
    const auto& zd = data.SpellZoneData;
    // Only a zone placed on the target, and not a cone, needs an available target. The test comes
    // before the zone is made, so a refusal leaves nothing to clean up.
    if (zd.ZoneType != SpellZoneType::Cone && zd.ZonePosition == SpellZonePosition::TargetPosition &&
        !(target && target->IsAvailableTarget()))
        return false;
    SpellZone* zone = GetSpellZone(spellId, sourceData, target, caster);
    if (!zone) return false;
    switch (zd.ActivationType) {
        case ZoneActivationType::Throw: {
            auto* carrier = MakeCarrier<ProjectileZone>(&ProjectilesData::ZoneProjectile, StartPoint(caster, sourceData));
            if (!carrier) {
                // A zone without its carrier would stay behind with nothing to throw it, so it is
                // destroyed before the failure is reported.
                zone->DestroyZone();
                return false;
            }
            if (!data.SpellViewData.SpellEffect.empty()) {
                if (auto* view = PrefabsManager::Instantiate(data.SpellViewData.SpellEffect, carrier->transform())) {
                    // Zero in local space puts the view right on the carrier, which then takes it
                    // along in flight.
                    view->transform()->setLocalPosition({0, 0, 0});
                    carrier->SetSpellEffect(view->gameObject());
                }
            }
            carrier->FlyToTarget(zone, data.SpellViewData.ProjectileSpeed);
            break;
        }
        case ZoneActivationType::Animation: zone->ActivateZone(false); break;
        // The zone stands placed and configured but is not activated here.
        case ZoneActivationType::ActionLogic: break;
    }
    return true;
}

}  // namespace qel
