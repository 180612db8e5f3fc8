/*
 * Builds the state of one ability and refreshes the numbers that depend on its holder. Create
 * leaves the radius bonus at 0, so Update has to run before CurrentRadius includes it.
 */
#include "battle/abilities/InGameAbilityData.h"

#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "core/data/EntitiesDataManager.h"
#include "core/registry/SourceIdManager.h"

#include <cmath>

namespace qel {
namespace {
constexpr int kAbilityRadiusId = 169;
constexpr float kRadiusPerPoint = 2.5f;
}  // namespace

InGameAbilityData InGameAbilityData::Create(int abilityId, const std::string& holderUniqueId, Health* holderHealth) {
    InGameAbilityData data;
    data.AbilityId = abilityId;
    data.HolderUniqueId = holderUniqueId;
    // The qualified name is needed because the member SourceData hides the type of the same name
    // inside this struct.
    data.SourceData = ::qel::SourceData(SourceIdManager::RegisterNewSource("Ability_"), holderHealth, false, 0);
    data.ComponentData = EntitiesDataManager::GetComponent<AbilityComponentData>(abilityId);
    return data;
}

void InGameAbilityData::Update() {
    SourceData.UpdatePower();
    auto* health = SourceData.SourceHealth.get();
    // Without a holder health, or without its characteristics below, the radius bonus keeps its
    // last value.
    if (!health) return;
    if (auto* stats = health->Characteristics())
        // Halves go to the even neighbour: 2.5 gives 2, 7.5 gives 8.
        radiusFromCharacteristics =
            static_cast<int>(std::nearbyint(stats->GetCharacteristic(kAbilityRadiusId) * kRadiusPerPoint));
}

}  // namespace qel
