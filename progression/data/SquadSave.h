#pragma once
// The squad as the save file holds it.
#include <boost/describe.hpp>

#include <vector>

namespace qel {

struct SquadSave {
    static constexpr const char* SaveKey = "SquadSave";
    // Unit entity ids in slot order, slot 0 first; each an open unit, each once.
    std::vector<int> PersonageIds;
};
BOOST_DESCRIBE_STRUCT(SquadSave, (), (PersonageIds))

}  // namespace qel
