#pragma once
// The characteristic boosts each unit gets from the items it wears: one list per worn
// item under the source id "Equipment_<unique id>", the item's level bonus on its first
// stat. The battle set-up takes a unit's boosts from here, the unit windows their sums.
// Tables live in memory only and are rebuilt from the slots at every start.
#include "core/data/CombatRecords.h"
#include "inventory/InsertionOrderedMap.h"

#include <map>
#include <string>
#include <vector>

namespace qel {

using ItemBoostTable = InsertionOrderedMap<std::string, std::vector<CharacteristicBoostValue>>;

class UnitEquipmentBoosts {
public:
    static constexpr const char* EquipmentKey = "Equipment_";

    // Start-up: hooks the slot and level events, then rebuilds every opened unit.
    static void Init();
    static void InitUnitsEquipments();
    // Rebuilds one unit's table from its slots and makes it the current unit.
    static void InitEquipments(int unitId);

    static std::string GetSourceId(int uniqueId);
    // A copy of the entity's stats with the level bonus on the first one.
    static std::vector<CharacteristicBoostValue> GetCharacteristicBoostValues(int uniqueId, int itemId);
    // Sum of the flat values of one characteristic; percentages are not part of it.
    static float GetCharacteristicValue(int unitId, int characteristicId);
    // A new list: every boost of the unit, item after item.
    static std::vector<CharacteristicBoostValue> GetAllBoosts(int unitId);

    static void OnEquipedItem(int unitId, int uniqueId, int itemId);
    static void OnDequipedItem(int unitId, int uniqueId, int itemId);
    // After a level change: every unit wearing the item gets its new boosts.
    static void OnUpdateItem(int uniqueId, int itemId);

    static int currUnitId();
    // The unit's table, or null when it has none.
    static const ItemBoostTable* GetUnitBoosts(int unitId);

private:
    static void OnTakeItem(int uniqueId);
};

}  // namespace qel
