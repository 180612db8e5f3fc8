#pragma once
// The run-time state of one ability of one holder: its source of effects, its cooldown and
// its radius bonus, next to a copy of the ability entity's record.
#include "combat/health/SourceData.h"
#include "core/data/ComponentRecords.h"

#include <string>

namespace qel {

class Health;

struct InGameAbilityData {
    int AbilityId = 0;
    std::string HolderUniqueId;
    ::qel::SourceData SourceData;
    int DefaultCount = 1;
    int InGameCardsAdditionalCount = 0;
    int CurrentCooldown = 0;  // holder's turn ends left before the next use; 0 = usable
    int radiusFromCharacteristics = 0;
    AbilityComponentData ComponentData;

    // A new source "Ability_<n>" of the holder's health, without critical hits.
    static InGameAbilityData Create(int abilityId, const std::string& holderUniqueId, Health* holderHealth);

    int Cooldown() const { return ComponentData.Cooldown; }
    AbilityType Type() const { return ComponentData.Type; }
    int CurrentRadius() const { return ComponentData.DefaultRadius + radiusFromCharacteristics; }
    int UseCount() const { return DefaultCount + InGameCardsAdditionalCount; }
    void SetAdditionalPower(float additionalPower) { SourceData.SetAdditionalPower(additionalPower); }
    // Power from the holder's characteristics; radius bonus from its characteristic 169.
    void Update();
};

}  // namespace qel
