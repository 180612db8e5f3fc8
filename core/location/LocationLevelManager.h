#pragma once
// Turns the running level number into the location that holds it and the level's index
// inside it. Locations follow the store's order of Location entities along the level line.
#include "core/data/ComponentRecords.h"

#include <utility>
#include <vector>

namespace qel {

class LocationLevelManager {
public:
    // (location id, level index within it); -1 means the current level.
    // Past the last location the last level of the last location is answered.
    static std::pair<int, int> GetCurrentLocationIdAndLevelIndex(int level = -1);
    // That location's record; for an unknown id the first location's (empty when none).
    static LocationLevelDataComponent GetLocationLevelDataComponent(int locationId);

    // The map in location order.
    static const std::vector<std::pair<int, LocationLevelDataComponent>>& locationLevelData();
};

}  // namespace qel
