#pragma once
// How each kind of spell modifier reads and writes its value in a spell record. A writer
// always works on a copy, and copies the effect list before it replaces an element.
#include "core/data/CombatRecords.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qel {

enum class DataType : int { None = 0, SpellData = 1, EffectData = 2, SpellDataReplaceOnly = 3 };

class ModificatorsValueFunctions {
public:
    using Getter = std::function<float(const SpellData&, const std::string&)>;
    using Setter = std::function<SpellData(SpellData, const std::string&, float)>;
    struct Functions {
        Getter get;
        Setter set;
        ::qel::DataType dataType = ::qel::DataType::None;
    };

    static ::qel::DataType GetDataType(ModificatorType type);
    static float GetValue(ModificatorType type, const SpellData& spellData, const std::string& uniqueId);
    static SpellData SetValue(ModificatorType type, const SpellData& spellData, float value,
                              const std::string& uniqueId);

    // The first effect with that id (exact match) and its index, or an empty record and -1.
    static std::pair<EffectData, int> GetEffectByUniqueId(const SpellData& spellData, const std::string& effectUniqueId);
    static SpellData ModifyEffectData(SpellData spellData, const std::string& uniqueEffectId,
                                      const std::function<EffectData(EffectData)>& setEffectValue);
    static SpellData ModifyEffectData(SpellData spellData, int effectIndex,
                                      const std::function<EffectData(EffectData)>& setEffectValue);
    static SpellData AddOrReplaceEffects(SpellData spellData, const std::vector<EffectData>& effects);
    static SpellData AddEffects(SpellData spellData, const std::vector<EffectData>& effects);

private:
    static const std::map<ModificatorType, Functions>& Table();
    static const Functions* Find(ModificatorType type);
};

}  // namespace qel
