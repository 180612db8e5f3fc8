#pragma once
// Extra data a unit hands with some spells' effects: a spell id mapped to an object of the
// object registry (the spawn points of a summon).
#include "engine/Object.h"

#include <any>
#include <map>
#include <string>

namespace qel {

class SpellRegistryObjects : public engine::Component {
public:
    std::map<int, std::string> data;
    std::map<int, std::string> target;  // not read

    // Empty without an entry; logs when the registry has nothing under the mapped id.
    std::any GetAdditionalDataForSpell(int spellId) const;
};

}  // namespace qel
