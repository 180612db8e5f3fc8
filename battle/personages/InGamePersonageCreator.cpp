/*
 * Builds a personage in steps that can each end in null: entity, template instance, then the
 * InGamePersonage on it. The unique id is drawn only after all three succeed, so a failed build
 * registers none.
 */
#include "battle/personages/InGamePersonageCreator.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "combat/stats/Characteristics.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/SourceIdManager.h"
#include "engine/Log.h"

namespace qel {

InGamePersonage* InGamePersonageCreator::CreatePersonage(const PersonageConfig& config) {
    auto entity = EntitiesDataManager::GetEntity(config.PersonageId);
    if (!entity) return nullptr;
    auto prefab = EntitiesDataManager::GetComponent<PrefabData>(entity);
    auto* instance = InGameManager::InstantiateInBattleScene(PrefabRef(prefab.PrefabComponent));
    if (!instance) {
        engine::Log::Error("[InGamePersonageCreator] => No template {} for personage {}", prefab.PrefabComponent,
                           config.PersonageId);
        return nullptr;
    }
    auto* personage = instance->GetComponent<InGamePersonage>();
    if (!personage) {
        engine::Log::Error("[InGamePersonageCreator] => Template {} has no InGamePersonage", prefab.PrefabComponent);
        // The instance is already in the battle scene by now, so it has to be destroyed or it
        // would stay there without a personage.
        PrefabsManager::Destroy(instance->gameObject());
        return nullptr;
    }
    const std::string uniqueId = SourceIdManager::RegisterNewSource("Personage_");
    // Runs before the boosts are added, so the abilities are already listening if the boost raises
    // a stats update.
    personage->Initialization(config, uniqueId);
    auto* go = personage->gameObject();
    go->setName(go->name() + uniqueId);
    // A missing boost list and an empty one are treated alike: no boost is added.
    if (config.AdditionalCharacteristics && !config.AdditionalCharacteristics->Boosts.empty())
        if (auto* stats = go->GetComponent<Characteristics>())
            stats->AddBoost(BOOST_ID, config.AdditionalCharacteristics->Boosts, true);
    return personage;
}

}  // namespace qel
