/*
 * Holds the value of one characteristic as the result of its boosts, at most one per source id.
 * Adding or removing a boost recomputes the value from the whole list, so nothing has to be undone
 * when a boost ends.
 */
#include "combat/stats/CharacteristicValue.h"

#include "engine/Log.h"

#include <algorithm>
#include <limits>

namespace qel {

CharacteristicValue::CharacteristicValue(const CharacteristicInfo& characteristicInfo, int characteristicId)
    : characteristicId_(characteristicId), characteristicInfo_(characteristicInfo) {
    // Even without boosts the value must pass the limits, so a minimum above 0 applies from the
    // start.
    UpdateValue();
}

bool CharacteristicValue::HasSource(const std::string& sourceId) const {
    return std::any_of(boosts_.begin(), boosts_.end(), [&](const auto& b) { return b.first == sourceId; });
}

void CharacteristicValue::AddBoost(const std::string& sourceId, const CharacteristicBoostValue& boost) {
    if (HasSource(sourceId)) {
        engine::Log::Error("Already contains sourceId : {}", sourceId);
        return;
    }
    boosts_.emplace_back(sourceId, boost);
    UpdateValue();
}

void CharacteristicValue::RemoveBoost(const std::string& sourceId) {
    auto it = std::find_if(boosts_.begin(), boosts_.end(), [&](const auto& b) { return b.first == sourceId; });
    if (it == boosts_.end()) {
        engine::Log::Error("Missing sourceId : {}", sourceId);
        return;
    }
    boosts_.erase(it);
    UpdateValue();
}

float CharacteristicValue::CorrectValue(float v) const {
    const float max = characteristicInfo_.MaximumValue == 0 ? std::numeric_limits<float>::max()
                                                            : characteristicInfo_.MaximumValue;
    // The limits apply to the raw points, before the resistance conversion below.
    v = v < characteristicInfo_.MinimumValue ? characteristicInfo_.MinimumValue : std::min(max, v);
    // Resistance points become a percentage that grows ever more slowly toward 100: 25 points give
    // 1 / 2 * 100 = 50, and 100 points give 4 / 5 * 100 = 80.
    if (characteristicId_ == MAGIC_RESISTANCE_ID || characteristicId_ == PHYSIC_RESISTANCE_ID)
        v = (v * 0.04f) / (v * 0.04f + 1) * 100;
    return v;
}

void CharacteristicValue::UpdateValue() {
    float v = 0;
    float positive = 0;
    float minNegative = 0;
    bool anyNegative = false;
    for (const auto& [source, b] : boosts_) {
        v += b.Value;
        if (b.PercentValue > 0) positive += b.PercentValue;
    }
    // Positive percentages are added up before they multiply: values totalling 100 with 0.2 and
    // 0.3 give 150.
    v *= 1 + positive;
    for (const auto& [source, b] : boosts_) {
        if (b.PercentValue >= 0) continue;
        anyNegative = true;
        minNegative = std::min(minNegative, b.PercentValue);
        if (characteristicInfo_.CharacteristicDebuffPercentBehaviour ==
            CharacteristicDebuffPercentBehaviour::RemainingPercent)
            v *= 1 + b.PercentValue;
    }
    // Here only the strongest debuff counts: -0.2 and -0.5 turn 150 into 75.
    if (anyNegative &&
        characteristicInfo_.CharacteristicDebuffPercentBehaviour == CharacteristicDebuffPercentBehaviour::MaxPercent)
        v *= 1 + minNegative;
    value_ = CorrectValue(v);
}

}  // namespace qel
