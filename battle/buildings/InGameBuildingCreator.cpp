/*
 * Turns a building id into a live object in two lookups: the entity's PrefabData names the
 * template, and the instantiated object is searched for its InGameBuilding. A failed instantiation
 * and a template without that component share one error path and return null.
 */
#include "battle/buildings/InGameBuildingCreator.h"

#include "battle/buildings/InGameBuilding.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"

namespace qel {

InGameBuilding* InGameBuildingCreator::CreateBuilding(int buildingId) {
    const auto prefab = EntitiesDataManager::GetComponent<PrefabData>(buildingId);
    auto* instance = PrefabsManager::Instantiate(PrefabRef(prefab.PrefabComponent), nullptr, false);
    auto* building = instance ? instance->GetComponent<InGameBuilding>() : nullptr;
    if (!building) engine::Log::Error("[InGameBuildingCreator] => CreateBuilding. no building template for {0}", buildingId);
    return building;
}

}  // namespace qel
