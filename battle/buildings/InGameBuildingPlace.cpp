/*
 * Ties one building to one spot of the scene. Initialization must come first: it stores the
 * callback that SetBuilding later reports through.
 */
#include "battle/buildings/InGameBuildingPlace.h"

#include "battle/buildings/InGameBuilding.h"
#include "core/registry/SourceIdManager.h"

#include <utility>

namespace qel {

void InGameBuildingPlace::Initialization(std::function<void(InGameBuildingPlace*, InGameBuilding*)> onSetBuilding) {
    onSetBuilding_ = std::move(onSetBuilding);
    // The id is the sibling index, so reordering the spots in the scene changes their ids.
    placeId_ = transform()->GetSiblingIndex();
    placeUniqueId_ = SourceIdManager::RegisterNewSource(kSourcePrefix);
    if (auto* marker = view.get()) marker->SetActive(true);
}

void InGameBuildingPlace::SetBuilding(InGameBuilding* building) {
    building_ = building;
    if (building) {
        auto* t = building->transform();
        t->SetParent(buildingContainer ? buildingContainer.get() : transform(), false);
        // Zeroed after parenting, because the position is relative to the new parent.
        t->setLocalPosition({0, 0, 0});
    }
    if (auto* marker = view.get()) marker->SetActive(false);
    if (onSetBuilding_) onSetBuilding_(this, building);
}

void InGameBuildingPlace::ClearBuilding() {
    if (auto* marker = view.get()) marker->SetActive(false);
    building_ = nullptr;
}

}  // namespace qel
