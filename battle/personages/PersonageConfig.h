#pragma once
// The set-up of one personage for one battle: which entity, which team, the boosts added on
// top of its own characteristics, and the ability ids it may use (slot 0 first). Made by the
// battle set-up generator or a scene's test configuration; read when the personage is built.
#include "core/data/CombatRecords.h"

#include <memory>
#include <vector>

namespace qel {

struct PersonageConfig {
    int PersonageId = 0;
    int TeamId = 0;
    std::shared_ptr<CharacteristicBoostList> AdditionalCharacteristics;  // may be none
    std::vector<int> AvailableAbilities;
};

}  // namespace qel
