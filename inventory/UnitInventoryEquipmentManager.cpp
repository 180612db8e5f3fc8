/*
 * Holds the record of unit, slot and worn item together with its three events in one shared state,
 * which the static methods reach through S(). Init loads the record and hooks the merge,
 * item-taken and save events; anything changed before it is overwritten by the load. Equip and
 * dequip calls by type or by id alone are turned into a slot through one table and end in the
 * overload that takes a slot, which writes first and raises events afterwards.
 * GetInventoryEquipedItemsThree and GetAllUnitsEquipedItems repair what they read, while the other
 * queries take the record as it stands.
 */
#include "inventory/UnitInventoryEquipmentManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

namespace qel {
namespace {
struct EquipmentState {
    UnitInventoryEquipmentSave save;
    engine::Event<int, int, int> onEquiped, onDequiped;
    engine::Event<> onEquipUpdate;
};
EquipmentState& S() { return engine::Global<EquipmentState>(); }
// Only its address matters: it is the key under which the event handlers here are added and
// removed.
const int kTag = 0;

const char* Name(EquipmentType type) { return boost::describe::enum_to_string(type, "?"); }
}  // namespace

engine::Event<int, int, int>& UnitInventoryEquipmentManager::OnEquipedItem() { return S().onEquiped; }
engine::Event<int, int, int>& UnitInventoryEquipmentManager::OnDequipedItem() { return S().onDequiped; }
engine::Event<>& UnitInventoryEquipmentManager::OnEquipUpdate() { return S().onEquipUpdate; }
const UnitInventoryEquipmentSave& UnitInventoryEquipmentManager::save() { return S().save; }

// Both lookups below walk these rows, and a slot or type without a row comes out as None. A new
// slot kind needs a row here, or the repairs would empty it as a misfit.
const std::vector<std::pair<InventoryEquipmentSlotType, EquipmentType>>&
UnitInventoryEquipmentManager::EquipmentSlotTypeToEqipmentType() {
    static const std::vector<std::pair<InventoryEquipmentSlotType, EquipmentType>> table = {
        {InventoryEquipmentSlotType::Weapon, EquipmentType::Weapon},
        {InventoryEquipmentSlotType::Gloves, EquipmentType::Gloves},
        {InventoryEquipmentSlotType::Head, EquipmentType::Head},
        {InventoryEquipmentSlotType::Chest, EquipmentType::Chest},
        {InventoryEquipmentSlotType::Boots, EquipmentType::Boots},
    };
    return table;
}

// Takes the slots from the enum's description, so None gets an entry too: six entries, keys 0, 1,
// 2, 4, 5 and 6, each holding 0.
EquipmentSlotMap UnitInventoryEquipmentManager::NewSlotTable() {
    EquipmentSlotMap table;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<InventoryEquipmentSlotType>>(
        [&](auto D) { table.emplace(D.value, 0); });
    return table;
}

// Works on the map itself through the reference binding. The report comes before the reset so that
// it still gets the old id, and since it runs inside the loop it must not erase slots.
void UnitInventoryEquipmentManager::RepairSlots(EquipmentSlotMap& slots,
                                                const std::function<void(int, EquipmentType)>& report) {
    for (auto& [slot, id] : slots) {
        if (id == 0) continue;
        auto type = GetEquipmentTypeBySlotType(slot);
        if (CorrectInventoryItem(id, type)) continue;
        report(id, type);
        id = 0;
    }
}

EquipmentType UnitInventoryEquipmentManager::GetEquipmentTypeBySlotType(InventoryEquipmentSlotType slot) {
    for (const auto& [s, type] : EquipmentSlotTypeToEqipmentType())
        if (s == slot) return type;
    return EquipmentType::None;
}

InventoryEquipmentSlotType UnitInventoryEquipmentManager::GetEquipmentSlotTypeByType(EquipmentType type) {
    for (const auto& [slot, t] : EquipmentSlotTypeToEqipmentType())
        if (t == type) return slot;
    return InventoryEquipmentSlotType::None;
}

// None is refused up front, so an item whose equipment type is None can't pass as fitting a slot
// without a type. A held weapon tested against Head compares Weapon with Head and fails.
bool UnitInventoryEquipmentManager::CorrectInventoryItem(int uniqueId, EquipmentType type) {
    if (uniqueId == 0 || type == EquipmentType::None) return false;
    const auto* item = InventoryManager::GetInventoryItems().Find(uniqueId);
    if (!item) return false;
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(item->Id);
    return EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type == type;
}

void UnitInventoryEquipmentManager::Init() {
    auto& s = S();
    // A missing key or an unreadable unit map reads as the empty record.
    s.save = SaveLoadDataManager::Load<UnitInventoryEquipmentSave>(kSaveKey);
    auto& merged = MergeManager::OnMergedOneItemDataUnit();
    // Removing before adding leaves one handler per event when Init runs again.
    merged.Remove(&kTag);
    merged.Add(&kTag, [](int unitId, const MergedData& data) { OnMergedOneItemDataUnit(unitId, data); });
    // An item that leaves the store leaves its slot with it.
    InventoryManager::OnTake().Remove(&kTag);
    InventoryManager::OnTake().Add(&kTag, [](int uniqueId, int) { OnTakeItem(uniqueId); });
    ApplicationLoader::SaveEvent().Remove(&kTag);
    ApplicationLoader::SaveEvent().Add(&kTag, [] { Save(); });
}

void UnitInventoryEquipmentManager::Save() { SaveLoadDataManager::Save(kSaveKey, S().save); }

void UnitInventoryEquipmentManager::OnTakeItem(int uniqueId) {
    // Silent, like the read-time repair: no player-visible dequip happened.
    for (auto& [unitId, table] : S().save.InventoryEquipedItemsThree)
        for (auto& [slot, id] : table.InventoryEquipedItems)
            if (id == uniqueId) id = 0;
}

// The one place here that creates a unit's table. EquipItem refuses a unit without one, so a new
// unit has to be read through this first. Callers get the slots of the save itself, and writes
// through the reference raise no events.
EquipmentSlotMap& UnitInventoryEquipmentManager::GetInventoryEquipedItemsThree(int unitId) {
    auto& tables = S().save.InventoryEquipedItemsThree;
    auto* table = tables.Find(unitId);
    if (!table) return tables.Assign(unitId, UnitInventoryEquipmentSaveData{NewSlotTable()}).InventoryEquipedItems;
    RepairSlots(table->InventoryEquipedItems, [](int id, EquipmentType type) {
        engine::Log::Error(
            "InventoryEquipmentManager.GetInventoryEquipedItemsThree => not correct inventory item equiped uniqueId: "
            "{}, equipmentType: {}",
            id, Name(type));
    });
    return table->InventoryEquipedItems;
}

std::vector<int> UnitInventoryEquipmentManager::GetAllUnitsEquipedItems() {
    std::vector<int> worn;
    for (auto& [unitId, table] : S().save.InventoryEquipedItemsThree) {
        for (auto& [slot, id] : table.InventoryEquipedItems) {
            if (id == 0) continue;
            auto type = GetEquipmentTypeBySlotType(slot);
            // An id under the None slot has no type to be checked against and is dropped without a
            // log line.
            if (type == EquipmentType::None) {
                id = 0;
            } else if (CorrectInventoryItem(id, type)) {
                worn.push_back(id);
            } else {
                engine::Log::Error(
                    "InventoryEquipmentManager.GetAllUnitsEquipedItems => not correct inventory item equiped uniqueId: "
                    "{}",
                    id);
                id = 0;
            }
        }
    }
    return worn;
}

int UnitInventoryEquipmentManager::ItemIdToEquip(int uniqueId) {
    int itemId = InventoryManager::GetInventoryItemId(uniqueId);
    if (itemId == 0)
        engine::Log::Error("InventoryEquipmentManager.EquipItem => save.InventoryItems not contains uniqueId: {} ",
                           uniqueId);
    return itemId;
}

void UnitInventoryEquipmentManager::PlaySlotSound(const char* name) {
    SoundManager::PlaySound(name, false, false, 1, false, kSoundVolume);
}

// Both checks come before the sound, so a refused call plays nothing and raises no event. In a
// swap the old item is fully dequipped first: with unit 3 wearing 7 on Head, equipping 9 plays
// Equip, then Dequip, raises dequipped for 7 and an update, stores 9, then raises equipped for 9
// and a second update.
void UnitInventoryEquipmentManager::EquipItem(int unitId, int uniqueId, InventoryEquipmentSlotType slot) {
    auto& s = S();
    int itemId = ItemIdToEquip(uniqueId);
    if (itemId == 0) return;
    if (!s.save.InventoryEquipedItemsThree.Contains(unitId)) {
        engine::Log::Error("InventoryEquipmentManager.EquipItem => unitId: {} not found in InventoryEquipedItemsThree",
                           unitId);
        return;
    }
    PlaySlotSound("Equip");
    int current = s.save.InventoryEquipedItemsThree.Find(unitId)->InventoryEquipedItems[slot];
    if (current != 0) DequipItem(unitId, current, slot);
    // Looked up again: a dequip listener may have changed the tables.
    if (auto* table = s.save.InventoryEquipedItemsThree.Find(unitId)) table->InventoryEquipedItems[slot] = uniqueId;
    s.onEquiped.Invoke(unitId, uniqueId, itemId);
    s.onEquipUpdate.Invoke();
}

void UnitInventoryEquipmentManager::EquipItem(int unitId, int uniqueId, EquipmentType type) {
    EquipItem(unitId, uniqueId, GetEquipmentSlotTypeByType(type));
}

void UnitInventoryEquipmentManager::DequipItem(int unitId, int uniqueId, InventoryEquipmentSlotType slot) {
    auto& s = S();
    PlaySlotSound("Dequip");
    if (uniqueId == 0) return;
    auto* table = s.save.InventoryEquipedItemsThree.Find(unitId);
    if (!table) {
        engine::Log::Error("InventoryEquipmentManager.DequipItem => unitId: {} not found in InventoryEquipedItemsThree",
                           unitId);
        return;
    }
    // Emptied before the events, so that a listener reading the slots no longer finds the item.
    // The id is not compared with the slot's content and only names the item in the event, so
    // callers pass what the slot holds.
    table->InventoryEquipedItems[slot] = 0;
    s.onDequiped.Invoke(unitId, uniqueId, InventoryManager::GetInventoryItemId(uniqueId));
    s.onEquipUpdate.Invoke();
}

void UnitInventoryEquipmentManager::DequipItem(int unitId, int uniqueId, EquipmentType type) {
    DequipItem(unitId, uniqueId, GetEquipmentSlotTypeByType(type));
}

void UnitInventoryEquipmentManager::DequipItem(int unitId, int uniqueId) {
    // Returns before the slot overload and its sound, which keeps UnequipAll quiet for empty
    // slots.
    if (uniqueId == 0) return;
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(InventoryManager::GetInventoryItemId(uniqueId));
    DequipItem(unitId, uniqueId, EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type);
}

void UnitInventoryEquipmentManager::UnequipAll(int unitId) {
    const auto* table = S().save.InventoryEquipedItemsThree.Find(unitId);
    if (!table) return;
    // A copy, because each DequipItem changes the live slots and its listeners may change the
    // tables during the walk.
    auto copy = table->InventoryEquipedItems;
    for (const auto& [slot, id] : copy) DequipItem(unitId, id);
}

// 0 stands for an empty slot, a slot missing from the map and a unit without a table alike;
// nothing is created or repaired.
int UnitInventoryEquipmentManager::GetEquipedItem(int unitId, InventoryEquipmentSlotType slot) {
    const auto* table = S().save.InventoryEquipedItemsThree.Find(unitId);
    if (!table) return 0;
    auto it = table->InventoryEquipedItems.find(slot);
    return it == table->InventoryEquipedItems.end() ? 0 : it->second;
}

int UnitInventoryEquipmentManager::GetEquipmentByType(int unitId, EquipmentType type) {
    return GetEquipedItem(unitId, GetEquipmentSlotTypeByType(type));
}

bool UnitInventoryEquipmentManager::HasEquipedItemType(int unitId, EquipmentType type) {
    return GetEquipmentByType(unitId, type) != 0;
}

bool UnitInventoryEquipmentManager::IsEquipedItem(int unitId, int uniqueId) {
    const auto* table = S().save.InventoryEquipedItemsThree.Find(unitId);
    if (!table) return false;
    return std::any_of(table->InventoryEquipedItems.begin(), table->InventoryEquipedItems.end(),
                       [&](const auto& slot) { return slot.second == uniqueId; });
}

bool UnitInventoryEquipmentManager::ContainsEquipedItem(int unitId, int uniqueId) {
    return IsEquipedItem(unitId, uniqueId);
}

bool UnitInventoryEquipmentManager::ContainsEquipedItemAnyUnit(const std::vector<int>& uniqueIds, int& unitId) {
    for (const auto& [unit, table] : S().save.InventoryEquipedItemsThree) {
        for (const auto& [slot, id] : table.InventoryEquipedItems) {
            // The zero test keeps empty slots from matching a 0 in the list.
            if (id != 0 && std::find(uniqueIds.begin(), uniqueIds.end(), id) != uniqueIds.end()) {
                unitId = unit;
                return true;
            }
        }
    }
    unitId = 0;
    return false;
}

// The wearer is found by the consumed ids still in the slots, so this has to run before OnTakeItem
// clears them; the event's unit id is not used. If 4 and 5 merge into 8 and unit 2 wears 5, unit 2
// gets 8. When several units wear consumed items, only the first in table order gets the result.
void UnitInventoryEquipmentManager::OnMergedOneItemDataUnit(int /*unitId*/, const MergedData& data) {
    int wearer = 0;
    if (!ContainsEquipedItemAnyUnit(data.MergedUniqueId, wearer)) return;
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(data.NewItemId);
    EquipItem(wearer, data.NewUniqueId, EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type);
}

}  // namespace qel
