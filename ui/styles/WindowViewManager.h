#pragma once
// Lookups over the window style record: level badges, role icons, rarity and resource
// colours. Every lookup answers nothing for a missing entry.
#include "core/data/ManagerRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace qel {

class WindowViewManager {
public:
    static std::optional<std::string> GetUnitLevelBack(int level);
    static std::optional<std::string> GetUnitRoleIconSprite(UnitRoleType roleType);
    static std::optional<std::string> GetEquipmentTypeIconSprite(EquipmentType equipment);
    static std::optional<std::string> GetBuildingRoleIconSprite(BuildingRoleType buildingRoleType);
    static const RarityColorsData* GetUnitRarityColor(RarityType rarityType);
    static const ResourceTypeStyleData* GetResourceTypeStyleData(int id);
    static const InventoryItemRarityColorsData* GetInventoryItemRarityColor(RarityType rarityType);
    static const EquipmentStyleData* GetEquipmentRarityColor(RarityType rarityType);

    // The record, fetched on first use; nothing when the data has none.
    static const WindowsViewDataManager* Data();
};

}  // namespace qel
