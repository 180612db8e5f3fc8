/*
 * Gathers the places below a container, numbers them by the order of the walk and unlocks the
 * leading ones. GetFreePlace then searches that same list.
 */
#include "battle/buildings/InGameBuildingPlaceManger.h"

#include "battle/buildings/InGameBuildingPlace.h"

#include <algorithm>

namespace qel {
namespace {
void Collect(engine::Transform* t, std::vector<engine::Ref<InGameBuildingPlace>>& out) {
    for (auto* child : t->children()) {
        if (auto* place = child->gameObject()->GetComponent<InGameBuildingPlace>()) out.emplace_back(place);
        // The walk goes depth first, so a place nested under another follows its parent and
        // precedes the parent's next sibling.
        Collect(child, out);
    }
}
}  // namespace

void InGameBuildingPlaceManger::Initialization(int unlockedPlaceCount) {
    places_.clear();
    Collect(placesContainer ? placesContainer.get() : transform(), places_);
    const int count = static_cast<int>(places_.size());
    // With 5 places, -1 unlocks 5, 8 is cut to 5 and -3 becomes 0.
    const int unlocked = unlockedPlaceCount == -1 ? count : std::clamp(unlockedPlaceCount, 0, count);
    for (int i = 0; i < count; ++i) {
        auto* place = places_[i].get();
        place->Initialization([this](InGameBuildingPlace* p, InGameBuilding* b) { OnSetBuildingInPlace(p, b); });
        place->SetUnlockState(i < unlocked);
    }
}

InGameBuildingPlace* InGameBuildingPlaceManger::GetFreePlace() const {
    for (const auto& ref : places_)
        if (auto* place = ref.get(); place && !place->Building()) return place;
    return nullptr;
}

}  // namespace qel
