#pragma once
// The player's open units and their levels, as the save file holds them.
#include "core/data/DataTypes.h"
#include "core/serialization/JsonCodec.h"

#include <boost/describe.hpp>

#include <string_view>

namespace qel {

struct UnitUpgradeSave {
    static constexpr const char* SaveKey = "UnitUpgradeSave";
    // Unit entity id -> 0-based level, in the order the units were opened.
    OrderedMap<int, int> UnitsLevel;
};
BOOST_DESCRIBE_STRUCT(UnitUpgradeSave, (), (UnitsLevel))

// Our reader keeps the members of a JSON object sorted by name, so a map saved in the
// object form ({"186":0,"173":0}) loses its opening order there. This puts the read
// entries back in the order the text lists them; text it cannot read leaves them as they are.
void RestoreTextOrder(std::string_view text, OrderedMap<int, int>& unitsLevel);

}  // namespace qel

namespace qel::json {

// Written like every int-keyed map (Key/Value pairs, {} when empty); read from that form or
// the object form, in the text's order, the first of a repeated id kept.
template <>
struct Codec<::qel::UnitUpgradeSave, void> {
    static nlohmann::json Write(const ::qel::UnitUpgradeSave& value);
    static bool Read(const nlohmann::json& j, ::qel::UnitUpgradeSave& out);
};

}  // namespace qel::json
