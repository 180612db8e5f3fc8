#pragma once
// The player's buildings as the save file holds them: per building whether it is owned and
// the level of each of its three ability slots.
#include <boost/describe.hpp>

#include <vector>

namespace qel {

struct BuildingSaveData {
    bool IsOpen = false;
    int BuildingId = 0;
    // Level per ability slot; 0 is a locked slot. A new record holds [1, 0, 0].
    std::vector<int> UpgradesLevels;
};
BOOST_DESCRIBE_STRUCT(BuildingSaveData, (), (IsOpen, BuildingId, UpgradesLevels))

struct BuildingsSaveData {
    static constexpr const char* SAVE_KEY = "BuildingsUpgradesSave";
    // One record per building ever asked about, in order of creation.
    std::vector<BuildingSaveData> Buildings;
};
BOOST_DESCRIBE_STRUCT(BuildingsSaveData, (), (Buildings))

}  // namespace qel
