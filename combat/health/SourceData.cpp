/*
 * Takes a snapshot of the source unit's power and critical figures from its stats and tests
 * critical draws against it. The constructor fills it once through UpdatePower; a later call is
 * needed to follow stat changes.
 */
#include "combat/health/SourceData.h"

#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "engine/Random.h"

#include <algorithm>

namespace qel {

SourceData::SourceData(std::string sourceId) : SourceId(std::move(sourceId)) {}

SourceData::SourceData(std::string sourceId, Health* health, bool canCrit, int additionalPower)
    : SourceId(std::move(sourceId)),
      SourceHealth(health),
      HealthType(health ? health->HealthType() : ::qel::HealthType::None),
      CanCrit(canCrit),
      AdditionalPower(static_cast<float>(additionalPower) / 100) {
    UpdatePower();
}

void SourceData::UpdatePower() {
    Health* health = SourceHealth.get();
    // With the unit or its stats gone, the figures already held stay in force.
    if (!health) return;
    auto* characteristics = health->Characteristics();
    if (!characteristics) return;
    Power = characteristics->GetCharacteristic(3) / 100;
    if (CanCrit) {
        CritChance = characteristics->GetCharacteristic(50);
        CritPower = characteristics->GetCharacteristic(51);
    }
    // The floor of 1 applies before the bonus: with 0.25 extra, a stat of 80 gives 1.25 and a stat
    // of 200 gives 2.25.
    Power = std::max(Power, 1.0f) + AdditionalPower;
}

engine::GameObject* SourceData::GetSceneObject() const {
    Health* health = SourceHealth.get();
    return health ? health->gameObject() : nullptr;
}

::qel::Modificators* SourceData::Modificators() const {
    Health* health = SourceHealth.get();
    return health ? health->Modificators() : nullptr;
}

bool SourceData::IsCriticalDraw(int draw) const {
    // The comparison includes equality, so without the test for 0 a draw of 0 would be critical at
    // no chance at all. A chance of 25 is met by draws 0 to 25.
    return CanCrit && CritChance != 0 && CritChance >= static_cast<float>(draw);
}

bool SourceData::RollCritical() const {
    // No draw for a source that cannot crit, so such hits leave the generator alone.
    if (!CanCrit || CritChance == 0) return false;
    return IsCriticalDraw(engine::Random::Range(0, 101));
}

}  // namespace qel
