#pragma once
// The reward chests as the save file holds them: the win number of the last chest claimed
// and, in the order they were earned, each chest's win number with that battle's experience.
#include "core/data/DataTypes.h"

#include <boost/describe.hpp>

namespace qel {

struct OneOfThreeSave {
    static constexpr const char* SaveKey = "OneOfThreeSave";
    int WinsCount = 0;
    OrderedMap<int, float> WinsToExp;  // never shrinks
};
BOOST_DESCRIBE_STRUCT(OneOfThreeSave, (), (WinsCount, WinsToExp))

}  // namespace qel
