/*
 * Reads a spell's record by id, through the source's modifiers when there are any, else straight
 * from the entity data.
 */
#include "combat/spells/SpellDataExtensions.h"

#include "combat/modifiers/Modificators.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"

namespace qel {

SpellData SpellDataExtensions::GetModifiedSpellData(int spellId, Modificators* modificators) {
    // Modifiers take over the whole read, so the missing id check below does not run for them.
    if (modificators) return modificators->GetModifiedSpellData(spellId);
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(spellId);
    if (!entity) {
        engine::Log::Error("Entity is null {}", spellId);
        return SpellData{};
    }
    return EntityDataExtension::GetComponent<SpellData>(entity);
}

SpellData SpellDataExtensions::GetSpellDataByLevel(int /*spellId*/, int /*spellLevel*/) { return SpellData{}; }

}  // namespace qel
