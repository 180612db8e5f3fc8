#pragma once
// The characteristic upgrade levels: characteristic id -> level.
#include <boost/describe.hpp>

#include <map>

namespace qel {

struct UpgradeSave {
    static constexpr const char* SAVE_KEY = "UpgradeSave";
    std::map<int, int> Upgrades;
};
BOOST_DESCRIBE_STRUCT(UpgradeSave, (), (Upgrades))

}  // namespace qel
