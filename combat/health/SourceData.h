#pragma once
// Who hurts or helps a unit: the source id its effects, boosts and shields are filed under,
// the source unit and its side, and its power and critical figures at this moment. Copied
// by value into every projectile, zone, aura and effect that carries it.
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <string>

namespace qel {

class Health;
class Modificators;

// A damage type with a multiplier; a plain record nothing reads yet.
struct DamageMultiplier {
    ::qel::DamageType DamageType = ::qel::DamageType::None;
    float Multi = 0;
};

struct SourceData {
    std::string SourceId;
    engine::Ref<Health> SourceHealth;
    ::qel::HealthType HealthType = ::qel::HealthType::None;  // captured at construction
    float Power = 0;
    bool CanCrit = false;
    float CritChance = 0;  // percent, against a whole draw from 0 to 100
    float CritPower = 0;   // percent added on a critical hit
    float AdditionalPower = 0;

    SourceData() = default;
    // A record of a source id alone: everything else zero, side None.
    explicit SourceData(std::string sourceId);
    // additionalPower is a whole percent: 25 means +0.25 power.
    SourceData(std::string sourceId, Health* health, bool canCrit, int additionalPower);

    // Re-derives power (and the critical figures when it can crit) from the source's stats.
    void UpdatePower();
    void SetAdditionalPower(float additionalPower) { AdditionalPower = additionalPower / 100; }
    engine::GameObject* GetSceneObject() const;
    ::qel::Modificators* Modificators() const;

    // Whether a hit is critical for a draw from 0 to 100; RollCritical draws one.
    bool IsCriticalDraw(int draw) const;
    bool RollCritical() const;
};

}  // namespace qel
