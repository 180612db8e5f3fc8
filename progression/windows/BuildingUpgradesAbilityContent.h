#pragma once
// The slot panels of the building upgrades window, one per ability slot; an upgrade in one
// refreshes every panel's price and dot.
#include "engine/Object.h"

#include <vector>

namespace qel {

class BuildingUpgradesAbilityItem;

class BuildingUpgradesAbilityContent : public engine::Component {
public:
    // In slot order; collected from the children when the scene sets none.
    std::vector<engine::Ref<BuildingUpgradesAbilityItem>> items;

    void Init();
    // A building listing more abilities than there are panels fills the panels and logs
    // the rest; panels beyond its list are switched off.
    void UpdateItems(int id);
    void OnUpgradeItem(int index);
};

}  // namespace qel
