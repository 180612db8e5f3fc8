#pragma once
// One set of equipment slots for the player as a whole, apart from the per-unit slots.
// The weapon info window, the weapon quick panel and the bag lists work against it: the
// weapon the player carries is the one in its Weapon slot. New items fill empty slots of
// their type, and a weapon rarity-up keeps its slot.
#include "engine/Event.h"
#include "inventory/UnitInventoryEquipmentManager.h"

#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <vector>

namespace qel {

struct MergedData;

struct InventoryEquipmentSave {
    EquipmentSlotMap InventoryEquipedItemsDva;  // slot -> unique id, 0 when empty
    // Kept in the record, not used by the store; a record without it is replaced by the default.
    std::optional<UnitEquipmentTables> InventoryEquipedItemsThree;
    bool operator==(const InventoryEquipmentSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(InventoryEquipmentSave, (), (InventoryEquipedItemsDva, InventoryEquipedItemsThree))

class InventoryEquipmentManager {
public:
    static constexpr const char* kSaveKey = "InventoryEqupment";

    // Start-up, right after the item store.
    static void Init();
    static void Save();
    // Every slot at 0 and an empty unit map.
    static InventoryEquipmentSave DefaultSave();

    // The live slot map, slots that do not fit emptied first.
    static EquipmentSlotMap& GetInventoryEquipedItemsDva();
    // A new map of the filled slots by equipment type; a slot emptied by the repair is in it with 0.
    static std::map<EquipmentType, int> GetInventoryEquipedItems();
    static int GetEquipedItem(InventoryEquipmentSlotType slot);
    static int GetEquipmentByType(EquipmentType type);
    static bool IsEquipedItem(int uniqueId);
    static bool HasEquipedItemType(EquipmentType type);
    static bool ContainsEquipedItem(const std::vector<int>& uniqueIds);
    static bool CorrectInventoryItem(int uniqueId, EquipmentType type);
    static EquipmentType GetEquipmentTypeBySlotType(InventoryEquipmentSlotType slot);
    static InventoryEquipmentSlotType GetEquipmentSlotTypeByType(EquipmentType type);

    // Plays "Equip", then dequips the slot (which plays "Dequip" even when it is empty).
    static void EquipItem(int uniqueId, InventoryEquipmentSlotType slot);
    static void EquipItem(int uniqueId, EquipmentType type);
    static void EquipItem(int uniqueId);
    static void DequipItem(int uniqueId, InventoryEquipmentSlotType slot);
    static void DequipItem(int uniqueId, EquipmentType type);
    static void DequipItem(int uniqueId);

    // A new item goes into the slot of its type when that slot is empty.
    static void OnAdd(int uniqueId, int itemId);
    // A slot holding a consumed item takes the result.
    static void OnMergedOneItemData(const MergedData& data);
    static void OnMergedAllItemsData(const std::vector<MergedData>& datas);

    static const InventoryEquipmentSave& save();

    // (uniqueId, itemId)
    static engine::Event<int, int>& OnEquipedItem();
    static engine::Event<int, int>& OnDequipedItem();
    static engine::Event<>& OnEquipUpdate();
};

}  // namespace qel
