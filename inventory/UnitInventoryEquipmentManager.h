#pragma once
// Equipment slots per unit. So far only its save record and the events the core services use.
#include "engine/Event.h"

#include <boost/describe.hpp>

#include <map>

namespace qel {

enum class InventoryEquipmentSlotType { None = 0, Weapon = 1, Gloves = 2, Head = 4, Chest = 5, Boots = 6 };
BOOST_DESCRIBE_ENUM(InventoryEquipmentSlotType, None, Weapon, Gloves, Head, Chest, Boots)

struct UnitInventoryEquipmentSaveData {
    std::map<InventoryEquipmentSlotType, int> InventoryEquipedItems;  // slot -> unique id, 0 when empty
};
BOOST_DESCRIBE_STRUCT(UnitInventoryEquipmentSaveData, (), (InventoryEquipedItems))

struct UnitInventoryEquipmentSave {
    std::map<int, UnitInventoryEquipmentSaveData> InventoryEquipedItemsThree;  // unit id -> slots
};
BOOST_DESCRIBE_STRUCT(UnitInventoryEquipmentSave, (), (InventoryEquipedItemsThree))

class UnitInventoryEquipmentManager {
public:
    static constexpr const char* kSaveKey = "UnitInventoryEqupment";

    static void Init();
    static void Save();

    // (unitId, uniqueId, itemId), after an item went into a unit's slot.
    static engine::Event<int, int, int>& OnEquipedItem();
    // (unitId, uniqueId, itemId), after an item was taken off a unit's slot.
    static engine::Event<int, int, int>& OnDequipedItem();
};

}  // namespace qel
