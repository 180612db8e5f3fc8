/*
 * Passes ability uses on to listeners and remembers the default damage of spells, both in one
 * global state shared by all callers.
 */
#include "battle/abilities/AbilityManager.h"

#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Statics.h"

#include <map>

namespace qel {
namespace {
struct AbilityManagerState {
    engine::Event<InGameAbilityData*, int> onUseAbility;
    std::map<int, float> spellDefaultDamageCount;
};
AbilityManagerState& S() { return engine::Global<AbilityManagerState>(); }
}  // namespace

engine::Event<InGameAbilityData*, int>& AbilityManager::OnUseAbility() { return S().onUseAbility; }

void AbilityManager::UseAbility(Health* /*health*/, InGameAbilityData* ability, int cubeCount) {
    S().onUseAbility.Invoke(ability, cubeCount);
}

float AbilityManager::GetDefaultSpellDamage(int spellId) {
    auto& cache = S().spellDefaultDamageCount;
    // Nothing here drops an entry, so a spell's record is read at its first request and later
    // changes to it are not seen. A spell without effects is remembered as 0 too.
    if (auto it = cache.find(spellId); it != cache.end()) return it->second;
    auto spell = EntitiesDataManager::GetComponent<SpellData>(spellId);
    const float value = spell.Effects.empty() ? 0.0f : spell.Effects.front().Value;
    cache.emplace(spellId, value);
    return value;
}

}  // namespace qel
