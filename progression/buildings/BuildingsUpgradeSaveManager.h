#pragma once
// The player's buildings: which are open, the level of each ability slot, the price of a
// slot's next level (gold and the building's main resource), the building's power and the
// power it could reach with the wallet. The building windows, the menu dot and the
// in-battle buildings read it. Sets itself up on first use.
#include "core/data/CostRecords.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "progression/buildings/BuildingsSaveData.h"

#include <array>
#include <vector>

namespace qel {

class BuildingsUpgradeSaveManager {
public:
    static constexpr int POWER_VALUE_PER_LEVEL = 40;
    static constexpr int SlotCount = 3;
    // Power weight of slots 0, 1, 2.
    static constexpr std::array<float, SlotCount> abilityPowerMultipliers{1.0f, 1.5f, 2.0f};

    // (buildingId), after a slot level was set.
    static engine::Event<int>& OnChangeLevel();
    // (buildingId, abilityIndex), after a slot was set to level 1.
    static engine::Event<int, int>& OnUnlockLAbilityIndex();
    // (buildingId), after a building was opened.
    static engine::Event<int>& OnOpenNewBuilding();

    static void Initialization();
    static void LoadSave();
    static void Save();

    // The building's record, made closed at [1, 0, 0] when there is none. The reference
    // lasts until the next record is made.
    static BuildingSaveData& GetBuildingSave(int buildingId);
    static bool IsOpen(int buildingId);
    // Opens the building once; an open building raises nothing.
    static void OpenBuilding(int buildingId);
    static void CheckBuildingDefaultCards(int buildingId, bool needEvent);
    static void CheckDefaultBuildings();

    static const std::vector<int>& GetLevels(int buildingId);
    // 0 for a slot outside the record.
    static int GetLevel(int buildingId, int abilityIndex);
    // The MaxLevel of the slot's ability; 0 for a slot without one.
    static int GetMaxLevel(int buildingId, int abilityIndex);
    // -1 for a slot the building's data does not fill.
    static int AbilityIndexToId(int buildingId, int abilityIndex);
    static int AbilityIdToIndex(int buildingId, int abilityId);

    // The price of the slot's next level: gold, then the building's main resource.
    static std::vector<Cost> GetCost(int buildingId, int abilityIndex);
    // The price of the step from `level` (-1: the current level).
    static std::vector<Cost> TempGetCost(int buildingId, int abilityIndex, int level);
    // Stores the level within [0, MaxLevel]; raises OnChangeLevel, and OnUnlockLAbilityIndex
    // when the level asked for is 1.
    static void SetLevel(int buildingId, int abilityIndex, int level);

    // Open buildings, in record order.
    static std::vector<int> GetUnlockedBuildings();
    static int GetBuildingMainPower(int buildingId);
    // What the strongest open building could reach with the main resource in the wallet;
    // 0 when no building is open.
    static int GetMaxAvailableBuildingPower();
    // Power over reachable power; 0 when nothing is reachable.
    static float GetBuildingActuality(int buildingId);
    static engine::Color GetKostylActualityColor(int buildingId);
    // The power figure of one slot (-1: the current level), without the slot's weight.
    static float TempGetAbilitiesPower(int buildingId, int abilityIndex, int level);
};

}  // namespace qel
