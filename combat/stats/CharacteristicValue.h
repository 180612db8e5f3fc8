#pragma once
// One stat of one unit: a value computed from boosts filed per source id, so any source can
// be withdrawn and the stat recomputed exactly. Owned by its unit's Characteristics.
#include "core/data/CombatRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace qel {

class CharacteristicValue {
public:
    // The resistances read back as a percentage after a transform that never reaches 100.
    static constexpr int MAGIC_RESISTANCE_ID = 15;
    static constexpr int PHYSIC_RESISTANCE_ID = 16;

    CharacteristicValue(const CharacteristicInfo& characteristicInfo, int characteristicId);

    float Value() const { return value_; }
    int CharacteristicId() const { return characteristicId_; }

    // Both refuse (with a log line) a source the stat already has, or lacks, and recompute otherwise.
    void AddBoost(const std::string& sourceId, const CharacteristicBoostValue& boost);
    void RemoveBoost(const std::string& sourceId);
    bool HasSource(const std::string& sourceId) const;
    std::size_t SourceCount() const { return boosts_.size(); }

    // The clamp and the resistance transform applied to a given raw value.
    float CorrectValue(float value) const;

private:
    void UpdateValue();

    int characteristicId_;
    CharacteristicInfo characteristicInfo_;
    // In the order the sources arrived, so the sums add up the same way in every run.
    std::vector<std::pair<std::string, CharacteristicBoostValue>> boosts_;
    float value_ = 0;
};

}  // namespace qel
