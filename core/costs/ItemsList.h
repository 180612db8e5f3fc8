#pragma once
// The older pair list of entity ids and counts.
#include "core/data/DataTypes.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qel {

struct ItemAndCount {
    int Id = 0;
    int Count = 0;
    // ItemNameShort of the entity, or nothing.
    std::optional<std::string> ItemName() const;
    bool operator==(const ItemAndCount&) const = default;
};
BOOST_DESCRIBE_STRUCT(ItemAndCount, (), (Id, Count))

struct ItemsList {
    std::optional<std::vector<ItemAndCount>> Items;  // absent when created
    // Sum of the counts per id, in order of first appearance.
    OrderedMap<int, int> ToDictionary() const;
};
BOOST_DESCRIBE_STRUCT(ItemsList, (), (Items))

}  // namespace qel
