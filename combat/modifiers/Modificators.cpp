/*
 * Turns the modifiers registered on a unit into altered copies of spell records. The source and
 * spell maps must change together, because removal finds the spell by source id and then the entry
 * by spell. GetModifiedSpellData computes on request: full effects are merged first, then the
 * other groups are folded through CalculateValue and written to a working copy, which is cached.
 * Adding or removing a source drops that spell's cached copy.
 */
#include "combat/modifiers/Modificators.h"

#include <algorithm>

#include "combat/modifiers/ModificatorsValueFunctions.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"

namespace qel {

// Adding, removing and looking up call this first, so a first use needs no set-up. The maps are
// cleared once, until ResetModificators lowers the flag; a reset raises no event.
void Modificators::Initialization() {
    if (initialized_) return;
    spellToModificators_.clear();
    sourceIdToSpellId_.clear();
    cachedSpellData_.clear();
    initialized_ = true;
}

void Modificators::ResetModificators() {
    initialized_ = false;
    Initialization();
}

void Modificators::AddModificator(const std::string& sourceId, int spellId, std::vector<ModificatorData> modificators) {
    Initialization();
    // A repeated source id is refused rather than merged, even for another spell; it has to be
    // removed before it can be added again.
    if (sourceIdToSpellId_.contains(sourceId)) {
        engine::Log::Error("Source id for modificator is already exists : {}", sourceId);
        return;
    }
    sourceIdToSpellId_[sourceId] = spellId;
    spellToModificators_[spellId].emplace_back(sourceId, std::move(modificators));
    // Erased before the events, so a listener that asks for the spell gets fresh values.
    cachedSpellData_.erase(spellId);
    OnAddModificator.Invoke(spellId);
    OnUpdate.Invoke();
}

void Modificators::RemoveModificator(const std::string& sourceId) {
    Initialization();
    auto it = sourceIdToSpellId_.find(sourceId);
    if (it == sourceIdToSpellId_.end()) {
        engine::Log::Error("SourceId does not exists : {}", sourceId);
        return;
    }
    int spellId = it->second;
    auto& sources = spellToModificators_[spellId];
    // The spell's list may be left empty; GetModificators treats that as no modifiers.
    std::erase_if(sources, [&](const auto& s) { return s.first == sourceId; });
    sourceIdToSpellId_.erase(it);
    cachedSpellData_.erase(spellId);
    OnRemoveModificator.Invoke(spellId);
    OnUpdate.Invoke();
}

bool Modificators::ContainsSourceId(const std::string& sourceId) {
    Initialization();
    return sourceIdToSpellId_.contains(sourceId);
}

SpellData Modificators::GetModifiedSpellData(int spellId) {
    Initialization();
    if (auto it = cachedSpellData_.find(spellId); it != cachedSpellData_.end()) return it->second;
    SpellData base = EntitiesDataManager::GetComponent<SpellData>(spellId);
    if (CalculateAndCacheValues(spellId, base)) return cachedSpellData_.at(spellId);
    // An unmodified record is not cached here and is fetched anew on the next request.
    return base;
}

std::optional<std::vector<ModificatorData>> Modificators::GetModificators(int spellId) const {
    auto it = spellToModificators_.find(spellId);
    if (it == spellToModificators_.end() || it->second.empty()) return std::nullopt;
    std::vector<ModificatorData> all;
    for (const auto& [source, list] : it->second) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::optional<std::vector<ModificatorData>> Modificators::GetModificators(int spellId, ModificatorType type) const {
    auto all = GetModificators(spellId);
    if (!all || all->empty()) return std::nullopt;
    std::vector<ModificatorData> ofType;
    for (const auto& m : *all)
        if (m.Type == type) ofType.push_back(m);
    // This can be an empty list rather than none, when the spell has modifiers but none of this
    // type.
    return ofType;
}

bool Modificators::CalculateAndCacheValues(int spellId, const SpellData& base) {
    auto modificators = GetModificators(spellId);
    if (!modificators) return false;

    // Groups by type, then by unique id for the effect kinds, in order of first appearance.
    struct Group {
        ModificatorType type;
        std::string key;
        std::vector<ModificatorData> items;
    };
    std::vector<Group> groups;
    for (const auto& m : *modificators) {
        // Effect kinds are split by unique id because each id names its own target: duration
        // modifiers for two different effects must not add up.
        std::string key = ModificatorsValueFunctions::GetDataType(m.Type) == DataType::EffectData ? m.UniqueId : "";
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.type == m.Type && g.key == key; });
        if (it == groups.end()) {
            groups.push_back({m.Type, key, {}});
            it = std::prev(groups.end());
        }
        it->items.push_back(m);
    }

    std::optional<SpellData> cached;
    auto current = [&]() -> const SpellData& { return cached ? *cached : base; };
    // Full effects go first, since the second loop writes effect values by unique id into the
    // working copy, and an effect brought in here must already be there to be found.
    for (const auto& g : groups) {
        if (g.type != ModificatorType::FullEffect) continue;
        std::vector<EffectData> effects;
        for (const auto& m : g.items) effects.insert(effects.end(), m.Effects.begin(), m.Effects.end());
        cached = ModificatorsValueFunctions::AddOrReplaceEffects(current(), effects);
    }
    for (const auto& g : groups) {
        if (g.type == ModificatorType::FullEffect) continue;
        DataType dataType = ModificatorsValueFunctions::GetDataType(g.type);
        float baseValue = ModificatorsValueFunctions::GetValue(g.type, base, g.key);
        auto [value, replaced] = CalculateValue(baseValue, g.items, dataType);
        // A replace-only type has no base to add to, so a group without a replacing modifier is
        // skipped. If nothing else applied, no copy is cached and the error is logged again on the
        // next request.
        if (dataType == DataType::SpellDataReplaceOnly && !replaced) {
            engine::Log::Error("The modificator must have replace parameter for {}", spellId);
            continue;
        }
        cached = ModificatorsValueFunctions::SetValue(g.type, current(), value, g.key);
    }
    if (!cached) return false;
    cachedSpellData_[spellId] = std::move(*cached);
    return true;
}

std::pair<float, bool> Modificators::CalculateValue(float value, const std::vector<ModificatorData>& modificators,
                                                    DataType dataType) {
    std::vector<const ModificatorData*> replacing;
    for (const auto& m : modificators)
        if (m.Replace) replacing.push_back(&m);
    if (replacing.size() == 1) {
        value = replacing.front()->Value;
    } else if (replacing.size() > 1) {
        // One modifier asking for the higher value decides for the whole group, even against one
        // asking for the lower: 3 and 7 then give 7. With neither, the first added wins.
        auto has = [&](ReplaceType t) {
            return std::any_of(replacing.begin(), replacing.end(), [t](auto* m) { return m->ReplaceResolveType == t; });
        };
        auto byValue = [](auto* a, auto* b) { return a->Value < b->Value; };
        if (has(ReplaceType::HigherValue))
            value = (*std::max_element(replacing.begin(), replacing.end(), byValue))->Value;
        else if (has(ReplaceType::LowerValue))
            value = (*std::min_element(replacing.begin(), replacing.end(), byValue))->Value;
        else
            value = replacing.front()->Value;
    }
    if (dataType != DataType::SpellDataReplaceOnly) {
        // Percents are fractions that add up before they multiply. A base of 10 replaced by 20,
        // with a flat 5 and two percents of 0.1, gives (20 + 5) * 1.2 = 30.
        float flat = 0, percent = 0;
        for (const auto& m : modificators) {
            if (m.Replace) continue;
            (m.IsPercent ? percent : flat) += m.Value;
        }
        value = (value + flat) * (1 + percent);
    }
    return {value, !replacing.empty()};
}

}  // namespace qel
