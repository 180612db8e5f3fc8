/*
 * Spawns units for the unit that cast the effect and takes them away when the effect is removed.
 * Creation works out the spawn points, then for each unit instantiates the template, places it,
 * sets up its battle side and search, and registers it with the Summons component on the source.
 * The effect id given to each unit at creation is what removal later uses to find them, so both
 * steps must work on the same registry.
 */
#include "combat/effects/handlers/SummonEffect.h"

#include "combat/effects/Effect.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/summons/SummonedUnit.h"
#include "combat/units/summons/Summons.h"
#include "core/data/EntitiesDataManager.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/CacheComponents.h"
#include "engine/Log.h"
#include "engine/nav/NavMesh.h"

#include <vector>

namespace qel {

namespace {
// The pointer form of any_cast yields null on a type mismatch instead of throwing, so the two
// accepted list types are tried in turn and any other payload, or none, gives an empty list. Null
// entries are dropped, which moves later points forward.
std::vector<engine::Vector3> SpawnPoints(const std::any& additionalData) {
    std::vector<engine::Vector3> out;
    if (auto* refs = std::any_cast<std::vector<engine::Ref<engine::GameObject>>>(&additionalData)) {
        for (auto& r : *refs)
            if (auto* go = r.get()) out.push_back(go->transform()->position());
    } else if (auto* raw = std::any_cast<std::vector<engine::GameObject*>>(&additionalData)) {
        for (auto* go : *raw)
            if (go) out.push_back(go->transform()->position());
    }
    return out;
}
}  // namespace

engine::Vector3 SummonEffect::GetClosesPosition(const engine::Vector3& pos) {
    engine::NavMeshHit first, second;
    if (engine::NavMesh::SamplePosition(pos, first, 2, engine::NavMesh::AllAreas) &&
        engine::NavMesh::SamplePosition(first.position, second, 0.1f, engine::NavMesh::AllAreas))
        return second.position;
    return {0, 0, 0};
}

std::shared_ptr<Effect> SummonEffect::CreateEffect(const EffectData& effectData, const SourceData& sourceData,
                                                   EffectReceiver* receiver, int effectIndex,
                                                   const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                                   const std::any& additionalData) {
    Health* master = sourceData.SourceHealth.get();
    // The source is needed for position, side and registry, so without it no effect is created at
    // all.
    if (!master) return nullptr;
    auto effect = EffectManagerBase::CreateEffect(effectData, sourceData, receiver, effectIndex,
                                                  inGameAdditionalEffectData, additionalData);
    effect->DestroyThisEndCreateNewSameEffect = true;
    const std::vector<engine::Vector3> points = SpawnPoints(additionalData);
    // The registry sits on the source, not on the receiver, and is added the first time this
    // source summons.
    auto* summons = CacheComponents::GetCachedComponent<Summons>(master->gameObject());
    if (!summons) summons = master->gameObject()->AddComponent<Summons>();
    const std::string templateId = EntitiesDataManager::GetComponent<PrefabData>(effectData.SpawnObjectID).PrefabComponent;
    const bool allySide = master->HealthType() == HealthType::Ally;
    // Comparing i - 1 with the fractional Value rounds the count up: 2.5 lets i run through 1, 2
    // and 3, while 0 spawns nothing.
    for (int i = 1; static_cast<float>(i - 1) < effectData.Value; ++i) {
        // Born under the master and let go, the unit lives in the master's scene (the level's,
        // with its mesh) rather than the active one.
        auto* instance = PrefabsManager::Instantiate(templateId, master->transform());
        if (instance) instance->transform()->SetParent(nullptr, true);
        auto* unit = instance ? CacheComponents::GetCachedComponent<SummonedUnit>(instance->gameObject()) : nullptr;
        // Each pass uses the same template, so one unusable instance ends the loop. The instance
        // is destroyed, and the effect is still returned with the units already made.
        if (!unit) {
            engine::Log::Error("[SummonEffect] => CreateEffect: template {} of {} is no summoned unit", templateId,
                               effectData.SpawnObjectID);
            if (instance) PrefabsManager::Destroy(instance->gameObject());
            break;
        }
        engine::Vector3 at;
        // Units beyond the number of points share the first one: with two points, three units use
        // points 0, 1 and 0. Without points, each unit gets the same spot ahead of the source.
        if (!points.empty()) at = points[static_cast<std::size_t>(i - 1) < points.size() ? i - 1 : 0];
        else at = GetClosesPosition(master->transform()->position() + master->transform()->forward());
        unit->transform()->setPosition(at);
        if (auto* battleUnit = unit->BattleUnit()) {
            // The side is set before Initialization so that it is already in place when the unit
            // sets itself up; the search flags and the Idle state follow once that has run.
            battleUnit->SetBattleSide(master->HealthType());
            battleUnit->Initialization();
            if (auto* search = battleUnit->SearchTarget()) {
                search->SearchOnlyBattleUnits = allySide;
                search->AlwaysActiveSearch = allySide;
            }
            battleUnit->SetState(BattleUnitState::Idle);
        }
        unit->Initialization(SourceData(effect->EffectId(), master, false, 0), summons);
        summons->AddUnit(unit);
        // Health is filled last, after both set-up calls, so it is measured against the maximum
        // that holds by then.
        if (auto* h = unit->Health()) h->RestoreHealth();
    }
    return effect;
}

void SummonEffect::OnRemoveEffect(Effect& effect) {
    auto* receiver = effect.Receiver();
    if (!receiver || !receiver->HolderHealth()) {
        engine::Log::Error("Something wrong");
        return;
    }
    // The units joined the source's registry; an effect that sat on another unit must reach
    // them there, or they would outlive it.
    Health* holder = effect.SourceData.SourceHealth ? effect.SourceData.SourceHealth.get() : receiver->HolderHealth();
    // The lookup does not add a registry, so a source that has none simply has nothing to remove.
    if (auto* summons = CacheComponents::GetCachedComponent<Summons>(holder->gameObject()))
        summons->RemoveUnitsByEffectId(effect.EffectId());
}

}  // namespace qel
