#pragma once
// Makes an in-battle building from its entity's object template.
namespace qel {

class InGameBuilding;

class InGameBuildingCreator {
public:
    // The new instance's building, without a parent and not returned to the pool when the
    // level unloads; none (logged) when the entity has no template or the template no building.
    static InGameBuilding* CreateBuilding(int buildingId);
};

}  // namespace qel
