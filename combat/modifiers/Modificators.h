#pragma once
// A unit's spell modifiers, registered per source id for one spell each, and the modified
// copy of each spell's record they give, cached until a source of that spell comes or goes.
// Nothing in the game grants modifiers yet; without any the spell's own record is answered.
#include "combat/modifiers/ModificatorsValueFunctions.h"
#include "core/data/CombatRecords.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class Modificators : public engine::Component {
public:
    engine::Event<int> OnAddModificator;
    engine::Event<int> OnRemoveModificator;
    engine::Event<> OnUpdate;

    void Initialization();
    void ResetModificators();
    void AddModificator(const std::string& sourceId, int spellId, std::vector<ModificatorData> modificators);
    void RemoveModificator(const std::string& sourceId);
    bool ContainsSourceId(const std::string& sourceId);
    SpellData GetModifiedSpellData(int spellId);
    // Every source's modifiers of the spell, in the order the sources came; none without any.
    std::optional<std::vector<ModificatorData>> GetModificators(int spellId) const;
    std::optional<std::vector<ModificatorData>> GetModificators(int spellId, ModificatorType type) const;

    // (value, whether a replacing modifier took part)
    static std::pair<float, bool> CalculateValue(float value, const std::vector<ModificatorData>& modificators,
                                                 DataType dataType);

private:
    bool CalculateAndCacheValues(int spellId, const SpellData& base);

    // Sources of a spell in the order they were added.
    std::map<int, std::vector<std::pair<std::string, std::vector<ModificatorData>>>> spellToModificators_;
    std::map<std::string, int> sourceIdToSpellId_;
    std::map<int, SpellData> cachedSpellData_;
    bool initialized_ = false;
};

}  // namespace qel
