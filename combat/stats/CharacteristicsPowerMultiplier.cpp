/*
 * Turns the unit entity's base boosts and the four fields into one extra source on the unit's
 * Characteristics. A later ApplyMultiplier swaps the list under the same source id, so repeated
 * calls do not add up. The input is the entity's own list rather than the current stats, so the
 * result does not feed on itself.
 */
#include "combat/stats/CharacteristicsPowerMultiplier.h"

#include "combat/stats/Characteristics.h"
#include "engine/Log.h"

namespace qel {

void CharacteristicsPowerMultiplier::Start() { ApplyMultiplier(); }

std::vector<CharacteristicBoostValue> CharacteristicsPowerMultiplier::MultiplierBoosts(
    const std::vector<CharacteristicBoostValue>& base) const {
    const float m = Multiplier;
    std::vector<CharacteristicBoostValue> out;
    for (const auto& b : base) {
        CharacteristicBoostValue v;
        v.CharacteristicID = b.CharacteristicID;
        // With Multiplier 2, an additional health multiplier of 0.5 and a base value of 100, id 1
        // gets 1 * (2 * 0.5 + 1) * 100 = 200. Id 3 gets (2 - 1) * 100 = 100 whatever its base
        // value is. With Multiplier 1 both come out as 0 but are still filed.
        if (b.CharacteristicID == 3) {
            v.Value = (m - 1) * 100;
        } else if (b.CharacteristicID == 1) {
            v.Value = (m - 1) * (m * AdditionalHealthMultiplierPerTier + 1) * b.Value;
        } else {
            continue;
        }
        out.push_back(v);
    }
    // These two do not depend on the base list, so a unit whose entity has none can still get
    // them; zero leaves the boost out.
    if (ZoneNetWorthMultiplier != 0) {
        CharacteristicBoostValue v;
        v.CharacteristicID = 73;
        v.Value = ZoneNetWorthMultiplier;
        out.push_back(v);
    }
    if (UnitZoneResourceCapacityMultiplier != 0) {
        CharacteristicBoostValue v;
        v.CharacteristicID = 85;
        v.Value = UnitZoneResourceCapacityMultiplier;
        out.push_back(v);
    }
    return out;
}

void CharacteristicsPowerMultiplier::ApplyMultiplier() {
    auto* characteristics = GetComponent<Characteristics>();
    if (!characteristics) {
        engine::Log::Error("[CharacteristicsPowerMultiplier] => ApplyMultiplier: no Characteristics on {}",
                           gameObject()->name());
        return;
    }
    const auto* base = characteristics->EntityBoosts();
    auto boosts = MultiplierBoosts(base ? *base : std::vector<CharacteristicBoostValue>{});
    if (characteristics->IsContainsBoost(SOURCE_ID))
        characteristics->UpdateBoost(SOURCE_ID, boosts);
    else
        characteristics->AddBoost(SOURCE_ID, boosts, true);
}

}  // namespace qel
