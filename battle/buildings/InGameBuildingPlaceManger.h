#pragma once
// The building places under one container of the battle scene: the first few unlocked, and
// the first free one found in hierarchy order.
#include "engine/Object.h"
#include "engine/Transform.h"

#include <vector>

namespace qel {

class InGameBuilding;
class InGameBuildingPlace;

class InGameBuildingPlaceManger : public engine::Component {
public:
    // Whose children are the places; the manager's own object when not set.
    engine::Ref<engine::Transform> placesContainer;

    // -1 unlocks every place; other counts are kept within the places there are.
    void Initialization(int unlockedPlaceCount);
    // The first place without a building, locked places included; none when all hold one.
    InGameBuildingPlace* GetFreePlace() const;
    void OnSetBuildingInPlace(InGameBuildingPlace* /*place*/, InGameBuilding* /*building*/) {}

    const std::vector<engine::Ref<InGameBuildingPlace>>& Places() const { return places_; }

private:
    std::vector<engine::Ref<InGameBuildingPlace>> places_;
};

}  // namespace qel
