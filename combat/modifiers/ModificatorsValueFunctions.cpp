/*
 * Maps a modifier type to a getter, a setter and the kind of data it touches, so that the
 * calculation can treat spell fields and effect fields alike. GetDataType, GetValue and SetValue
 * go through Find into one table, and the effect types add a search by unique id. Setters work on
 * a copy of the record, so the caller must keep the result.
 */
#include "combat/modifiers/ModificatorsValueFunctions.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/Log.h"

namespace qel {

namespace {

// Relies on the attack types running without gaps from 0 to Zone; one added after Zone is refused
// until this bound moves.
bool IsDefinedAttackType(int v) { return v >= 0 && v <= static_cast<int>(SpellAttackType::Zone); }

}  // namespace

// Built on the first call and shared after that. A new modifier type needs a row here, or Find
// logs an error and the type changes nothing. The FullEffect setter returns the record as it came:
// that work is done by AddOrReplaceEffects, and the row lets grouping ask for a data type without
// an error.
const std::map<ModificatorType, ModificatorsValueFunctions::Functions>& ModificatorsValueFunctions::Table() {
    static const std::map<ModificatorType, Functions> table = {
        {ModificatorType::SpellDataDuration,
         {[](const SpellData& s, const std::string&) { return s.Duration; },
          [](SpellData s, const std::string&, float v) {
              s.Duration = v;
              return s;
          },
          DataType::SpellData}},
        {ModificatorType::SpellDataCooldown,
         {[](const SpellData& s, const std::string&) { return s.Cooldown; },
          [](SpellData s, const std::string&, float v) {
              s.Cooldown = v;
              return s;
          },
          DataType::SpellData}},
        {ModificatorType::EffectDataValue,
         {[](const SpellData& s, const std::string& id) {
              auto [effect, index] = GetEffectByUniqueId(s, id);
              // A missing effect reads as 0 without a log; the setter logs an error if it cannot
              // find the id either.
              return index < 0 ? 0.f : effect.Value;
          },
          [](SpellData s, const std::string& id, float v) {
              return ModifyEffectData(std::move(s), id, [v](EffectData e) {
                  e.Value = v;
                  return e;
              });
          },
          DataType::EffectData}},
        {ModificatorType::EffectDataDuration,
         {[](const SpellData& s, const std::string& id) {
              auto [effect, index] = GetEffectByUniqueId(s, id);
              return index < 0 ? 0.f : effect.Duration;
          },
          [](SpellData s, const std::string& id, float v) {
              return ModifyEffectData(std::move(s), id, [v](EffectData e) {
                  e.Duration = v;
                  return e;
              });
          },
          DataType::EffectData}},
        {ModificatorType::SpellDataAttackType,
         {[](const SpellData&, const std::string&) { return 0.f; },
          [](SpellData s, const std::string&, float v) {
              // The cast drops the fraction before the check, so 2.9 is tested as 2. A refused
              // value leaves the attack type as it was.
              int type = static_cast<int>(v);
              if (IsDefinedAttackType(type))
                  s.AttackType = static_cast<SpellAttackType>(type);
              else
                  engine::Log::Error("wrong attack modificator for spell");
              return s;
          },
          DataType::SpellDataReplaceOnly}},
        {ModificatorType::SpellDataTargetsCount,
         {[](const SpellData& s, const std::string&) { return static_cast<float>(s.TargetsCount); },
          [](SpellData s, const std::string&, float v) {
              // Truncated, not rounded: 3 targets raised by a percent modifier of 0.5 come to 4.5
              // and give 4.
              s.TargetsCount = static_cast<int>(v);
              return s;
          },
          DataType::SpellData}},
        {ModificatorType::FullEffect,
         {[](const SpellData&, const std::string&) { return 0.f; },
          [](SpellData s, const std::string&, float) { return s; }, DataType::None}},
        {ModificatorType::SpellZoneRadius,
         {[](const SpellData& s, const std::string&) { return s.SpellZoneData.RadiusOrRange; },
          [](SpellData s, const std::string&, float v) {
              s.SpellZoneData.RadiusOrRange = v;
              return s;
          },
          DataType::SpellData}},
    };
    return table;
}

const ModificatorsValueFunctions::Functions* ModificatorsValueFunctions::Find(ModificatorType type) {
    auto it = Table().find(type);
    if (it != Table().end()) return &it->second;
    const char* name = boost::describe::enum_to_string(type, "Unknown");
    engine::Log::Error("Missing modificator functions {}", name);
    // Null makes the callers fall back to neutral answers: DataType::None, a value of 0, or the
    // record unchanged.
    return nullptr;
}

DataType ModificatorsValueFunctions::GetDataType(ModificatorType type) {
    const auto* f = Find(type);
    return f ? f->dataType : DataType::None;
}

float ModificatorsValueFunctions::GetValue(ModificatorType type, const SpellData& spellData,
                                           const std::string& uniqueId) {
    const auto* f = Find(type);
    return f ? f->get(spellData, uniqueId) : 0.f;
}

SpellData ModificatorsValueFunctions::SetValue(ModificatorType type, const SpellData& spellData, float value,
                                               const std::string& uniqueId) {
    const auto* f = Find(type);
    return f ? f->set(spellData, uniqueId, value) : spellData;
}

std::pair<EffectData, int> ModificatorsValueFunctions::GetEffectByUniqueId(const SpellData& spellData,
                                                                           const std::string& effectUniqueId) {
    // The first match wins, so a later effect with the same id is not reachable this way. The
    // returned effect is a copy; writing to the record needs the index.
    for (std::size_t i = 0; i < spellData.Effects.size(); ++i)
        if (spellData.Effects[i].UniqueEffectId == effectUniqueId) return {spellData.Effects[i], static_cast<int>(i)};
    return {EffectData{}, -1};
}

SpellData ModificatorsValueFunctions::ModifyEffectData(SpellData spellData, const std::string& uniqueEffectId,
                                                       const std::function<EffectData(EffectData)>& setEffectValue) {
    auto [effect, index] = GetEffectByUniqueId(spellData, uniqueEffectId);
    // An unknown id costs the modifier its effect but leaves the record usable.
    if (index < 0) {
        engine::Log::Error("UniqueEffectId not exists {}", uniqueEffectId);
        return spellData;
    }
    // The lookup gave a copy, so moving from it leaves the stored effect whole until this
    // assignment.
    spellData.Effects[static_cast<std::size_t>(index)] = setEffectValue(std::move(effect));
    return spellData;
}

SpellData ModificatorsValueFunctions::ModifyEffectData(SpellData spellData, int effectIndex,
                                                       const std::function<EffectData(EffectData)>& setEffectValue) {
    // A bad index returns the record unchanged without a log, unlike the search by id.
    if (effectIndex < 0 || static_cast<std::size_t>(effectIndex) >= spellData.Effects.size()) return spellData;
    auto& slot = spellData.Effects[static_cast<std::size_t>(effectIndex)];
    slot = setEffectValue(slot);
    return spellData;
}

// A replaced effect keeps its place and new ones go to the end: a spell with a and b, given a new
// b and c, ends as a, new b, c. Indexes found in the old copy stay valid because nothing is
// erased. Two incoming effects that share a new id are both appended, while for an id the spell
// already had the later one wins.
SpellData ModificatorsValueFunctions::AddOrReplaceEffects(SpellData spellData, const std::vector<EffectData>& effects) {
    const SpellData before = spellData;  // ids are looked up among the effects the spell had
    for (const auto& effect : effects) {
        if (effect.UniqueEffectId.empty()) {
            engine::Log::Error("UniqueEffectId is empty");
            continue;
        }
        auto [found, index] = GetEffectByUniqueId(before, effect.UniqueEffectId);
        if (index >= 0)
            spellData.Effects[static_cast<std::size_t>(index)] = effect;
        else
            spellData.Effects.push_back(effect);
    }
    return spellData;
}

// Appends without comparing ids, so a duplicate stays in the list and a search by id finds the
// earlier one.
SpellData ModificatorsValueFunctions::AddEffects(SpellData spellData, const std::vector<EffectData>& effects) {
    spellData.Effects.insert(spellData.Effects.end(), effects.begin(), effects.end());
    return spellData;
}

}  // namespace qel
