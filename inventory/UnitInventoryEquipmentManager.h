#pragma once
// Which held item each unit wears in each equipment slot. The inventory window equips and
// dequips; the boosts follow the events; a single merge hands its result to the unit that
// wore a consumed item. A slot whose item left the store is emptied at once, silently, so
// no unit ever wears an item it no longer has.
#include "core/data/ComponentRecords.h"
#include "engine/Event.h"
#include "inventory/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace qel {

struct MergedData;

// Slot kinds, numbered like EquipmentType.
enum class InventoryEquipmentSlotType { None = 0, Weapon = 1, Gloves = 2, Head = 4, Chest = 5, Boots = 6 };
BOOST_DESCRIBE_ENUM(InventoryEquipmentSlotType, None, Weapon, Gloves, Head, Chest, Boots)

using EquipmentSlotMap = std::map<InventoryEquipmentSlotType, int>;  // slot -> unique id, 0 when empty

struct UnitInventoryEquipmentSaveData {
    EquipmentSlotMap InventoryEquipedItems;
    bool operator==(const UnitInventoryEquipmentSaveData&) const = default;
};
BOOST_DESCRIBE_STRUCT(UnitInventoryEquipmentSaveData, (), (InventoryEquipedItems))

using UnitEquipmentTables = InsertionOrderedMap<int, UnitInventoryEquipmentSaveData>;

struct UnitInventoryEquipmentSave {
    UnitEquipmentTables InventoryEquipedItemsThree;  // unit id -> slots, in creation order
};
BOOST_DESCRIBE_STRUCT(UnitInventoryEquipmentSave, (), (InventoryEquipedItemsThree))

class UnitInventoryEquipmentManager {
public:
    static constexpr const char* kSaveKey = "UnitInventoryEqupment";
    static constexpr float kSoundVolume = 0.6f;

    // From the item store's start-up, before the boosts.
    static void Init();
    static void Save();

    // Slot -> equipment type, five rows in slot order.
    static const std::vector<std::pair<InventoryEquipmentSlotType, EquipmentType>>& EquipmentSlotTypeToEqipmentType();
    // A table with every slot at 0, in enum order.
    static EquipmentSlotMap NewSlotTable();
    // Empties every filled slot whose item is gone or does not fit, telling `report` (id, slot type).
    static void RepairSlots(EquipmentSlotMap& slots, const std::function<void(int, EquipmentType)>& report);

    // The unit's live table, created on first use; slots that do not fit are emptied first.
    static EquipmentSlotMap& GetInventoryEquipedItemsThree(int unitId);
    // Ids worn by any unit, units in table order, slots in slot order.
    static std::vector<int> GetAllUnitsEquipedItems();

    static void EquipItem(int unitId, int uniqueId, InventoryEquipmentSlotType slot);
    static void EquipItem(int unitId, int uniqueId, EquipmentType type);
    // Plays "Dequip" in every case, even for id 0.
    static void DequipItem(int unitId, int uniqueId, InventoryEquipmentSlotType slot);
    static void DequipItem(int unitId, int uniqueId, EquipmentType type);
    static void DequipItem(int unitId, int uniqueId);
    static void UnequipAll(int unitId);

    static int GetEquipedItem(int unitId, InventoryEquipmentSlotType slot);
    static int GetEquipmentByType(int unitId, EquipmentType type);
    static bool HasEquipedItemType(int unitId, EquipmentType type);
    static bool IsEquipedItem(int unitId, int uniqueId);
    static bool ContainsEquipedItem(int unitId, int uniqueId);
    // The first unit in table order wearing one of the ids.
    static bool ContainsEquipedItemAnyUnit(const std::vector<int>& uniqueIds, int& unitId);

    // Held, and its entity's equipment type is `type` (never None). Silent.
    static bool CorrectInventoryItem(int uniqueId, EquipmentType type);
    static EquipmentType GetEquipmentTypeBySlotType(InventoryEquipmentSlotType slot);
    static InventoryEquipmentSlotType GetEquipmentSlotTypeByType(EquipmentType type);

    // Shared by both slot stores: the entity id of an item about to be equipped, or 0
    // with the store's log when it is not held; and the slot sounds at their volume.
    static int ItemIdToEquip(int uniqueId);
    static void PlaySlotSound(const char* name);

    // The single merge's hand-over: the wearer of a consumed item gets the result.
    static void OnMergedOneItemDataUnit(int unitId, const MergedData& data);

    static const UnitInventoryEquipmentSave& save();

    // (unitId, uniqueId, itemId)
    static engine::Event<int, int, int>& OnEquipedItem();
    static engine::Event<int, int, int>& OnDequipedItem();
    // After each of the two above.
    static engine::Event<>& OnEquipUpdate();

private:
    static void OnTakeItem(int uniqueId);
};

}  // namespace qel
