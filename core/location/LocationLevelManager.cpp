/*
 * Maps the running level number onto a chain of locations, each taking up LevelCount levels in
 * turn. Ready collects the location entities and their records on first use, and the queries then
 * walk that list in order.
 */
#include "core/location/LocationLevelManager.h"

#include "core/data/EntitiesDataManager.h"
#include "core/levels/LevelsManager.h"
#include "engine/Statics.h"

#include <algorithm>

namespace qel {
namespace {
struct LocationState {
    bool isSetUp = false;
    std::vector<std::pair<int, LocationLevelDataComponent>> locationLevelData;
};

LocationState& Ready() {
    auto& s = engine::Global<LocationState>();
    if (s.isSetUp) return s;
    s.isSetUp = true;
    if (const auto* ids = EntitiesDataManager::GetEntitiesByTypeIds(EntityType::Location))
        for (int id : *ids) {
            // A repeated id would count its levels twice and shift the locations after it, so the
            // first occurrence is kept.
            const bool known = std::any_of(s.locationLevelData.begin(), s.locationLevelData.end(),
                                           [&](const auto& e) { return e.first == id; });
            if (!known) s.locationLevelData.emplace_back(id, EntitiesDataManager::GetComponent<LocationLevelDataComponent>(id));
        }
    return s;
}
}  // namespace

const std::vector<std::pair<int, LocationLevelDataComponent>>& LocationLevelManager::locationLevelData() {
    return Ready().locationLevelData;
}

std::pair<int, int> LocationLevelManager::GetCurrentLocationIdAndLevelIndex(int level) {
    const auto& data = Ready().locationLevelData;
    // -1 stands for the player's current level.
    if (level == -1) level = LevelsManager::CurrentLevel();
    int before = 0;
    for (const auto& [id, record] : data) {
        // With counts 3 and 5, level 4 is not below 3, so before becomes 3; 4 is below 8, which
        // gives the second location at index 1.
        if (level < before + record.LevelCount) return {id, level - before};
        before += record.LevelCount;
    }
    // Levels past the end stay on the last location's last level: with counts 3 and 5, level 8
    // gives index 4.
    if (before >= 1) return {data.back().first, data.back().second.LevelCount - 1};
    if (data.empty()) return {0, 0};
    return {data.front().first, 0};
}

LocationLevelDataComponent LocationLevelManager::GetLocationLevelDataComponent(int locationId) {
    const auto& data = Ready().locationLevelData;
    for (const auto& [id, record] : data)
        if (id == locationId) return record;
    // An unknown id gets the first location's record, or a default one when there are no
    // locations.
    return data.empty() ? LocationLevelDataComponent{} : data.front().second;
}

}  // namespace qel
