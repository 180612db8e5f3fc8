#pragma once
// One spot of the battle scene a building can stand on: its marker, whether it is
// unlocked, and the building standing there.
#include "engine/Object.h"
#include "engine/Transform.h"

#include <functional>
#include <string>

namespace qel {

class InGameBuilding;

class InGameBuildingPlace : public engine::Component {
public:
    static constexpr const char* kSourcePrefix = "InGameBuildingPlace_";

    // The spot's marker.
    engine::Ref<engine::GameObject> view;
    // Where a building is put.
    engine::Ref<engine::Transform> buildingContainer;

    void Initialization(std::function<void(InGameBuildingPlace*, InGameBuilding*)> onSetBuilding);
    void SetBuilding(InGameBuilding* building);
    void ClearBuilding();
    void SetUnlockState(bool isUnlocked) { isUnlocked_ = isUnlocked; }

    int PlaceID() const { return placeId_; }
    const std::string& PlaceUniqueId() const { return placeUniqueId_; }
    InGameBuilding* Building() const { return building_.get(); }
    bool IsUnlocked() const { return isUnlocked_; }

private:
    int placeId_ = 0;
    std::string placeUniqueId_;
    engine::Ref<InGameBuilding> building_;
    bool isUnlocked_ = false;
    std::function<void(InGameBuildingPlace*, InGameBuilding*)> onSetBuilding_;
};

}  // namespace qel
