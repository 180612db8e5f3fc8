/*
 * Keeps one slot-to-item map in global state and changes it on request or in answer to events from
 * the item store and from merging. Requests that name an item or an equipment type are resolved
 * down to the slot overloads, which write the map and then raise the events. Slots hold unique
 * ids, with 0 for empty, and item ids are looked up through InventoryManager when needed. Init
 * loads the record and subscribes the handlers; the application's save event writes it back.
 */
#include "inventory/InventoryEquipmentManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>

namespace qel {
namespace {
// The record starts as the default, so slot lookups already have a full table before Init has
// loaded anything.
struct SingleOwnerState {
    InventoryEquipmentSave save = InventoryEquipmentManager::DefaultSave();
    engine::Event<int, int> onEquiped, onDequiped;
    engine::Event<> onEquipUpdate;
};
SingleOwnerState& S() { return engine::Global<SingleOwnerState>(); }
// Only its address matters: it identifies this file's subscriptions on the shared events.
const int kTag = 0;

void PlaySlotSound(const char* name) { UnitInventoryEquipmentManager::PlaySlotSound(name); }

// Goes from unique id to item id to entity to type. An id the store does not hold is logged there
// and carries on as item id 0.
EquipmentType TypeOfItem(int uniqueId) {
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(InventoryManager::GetInventoryItemId(uniqueId));
    return EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type;
}
}  // namespace

engine::Event<int, int>& InventoryEquipmentManager::OnEquipedItem() { return S().onEquiped; }
engine::Event<int, int>& InventoryEquipmentManager::OnDequipedItem() { return S().onDequiped; }
engine::Event<>& InventoryEquipmentManager::OnEquipUpdate() { return S().onEquipUpdate; }
const InventoryEquipmentSave& InventoryEquipmentManager::save() { return S().save; }

InventoryEquipmentSave InventoryEquipmentManager::DefaultSave() {
    return InventoryEquipmentSave{UnitInventoryEquipmentManager::NewSlotTable(), UnitEquipmentTables{}};
}

void InventoryEquipmentManager::Init() {
    auto& s = S();
    s.save = SaveLoadDataManager::Load<InventoryEquipmentSave>(kSaveKey);
    // The whole record is replaced, so slots that were read along with it are dropped too.
    if (!s.save.InventoryEquipedItemsThree) s.save = DefaultSave();
    auto& merged = MergeManager::OnMergedOneItemData();
    // Each handler is removed before it is added, so running Init again leaves one per event. With
    // two, a single merge or new item would be handled twice.
    merged.Remove(&kTag);
    merged.Add(&kTag, [](const MergedData& data) { OnMergedOneItemData(data); });
    InventoryManager::OnAdd().Remove(&kTag);
    InventoryManager::OnAdd().Add(&kTag, [](int uniqueId, int itemId) { OnAdd(uniqueId, itemId); });
    ApplicationLoader::SaveEvent().Remove(&kTag);
    ApplicationLoader::SaveEvent().Add(&kTag, [] { Save(); });
}

void InventoryEquipmentManager::Save() { SaveLoadDataManager::Save(kSaveKey, S().save); }

bool InventoryEquipmentManager::CorrectInventoryItem(int uniqueId, EquipmentType type) {
    return UnitInventoryEquipmentManager::CorrectInventoryItem(uniqueId, type);
}
EquipmentType InventoryEquipmentManager::GetEquipmentTypeBySlotType(InventoryEquipmentSlotType slot) {
    return UnitInventoryEquipmentManager::GetEquipmentTypeBySlotType(slot);
}
InventoryEquipmentSlotType InventoryEquipmentManager::GetEquipmentSlotTypeByType(EquipmentType type) {
    return UnitInventoryEquipmentManager::GetEquipmentSlotTypeByType(type);
}

EquipmentSlotMap& InventoryEquipmentManager::GetInventoryEquipedItemsDva() {
    auto& slots = S().save.InventoryEquipedItemsDva;
    // The callback only reports. The reference returned below is the map that gets saved, so a
    // caller writing through it changes the slots without raising an event.
    UnitInventoryEquipmentManager::RepairSlots(slots, [](int id, EquipmentType type) {
        engine::Log::Error(
            "InventoryEquipmentManager.GetInventoryEquipedItems => not correct inventory item equiped uniqueId: {}, "
            "equipmentType: {} ",
            id, boost::describe::enum_to_string(type, "?"));
    });
    return slots;
}

std::map<EquipmentType, int> InventoryEquipmentManager::GetInventoryEquipedItems() {
    std::map<EquipmentType, int> filled;
    // `id` is a reference into the save, so setting it to 0 below also empties the stored slot,
    // without the dequip event. Slots already at 0 are left out of the result.
    for (auto& [slot, id] : S().save.InventoryEquipedItemsDva) {
        if (id == 0) continue;
        auto type = GetEquipmentTypeBySlotType(slot);
        if (type == EquipmentType::None) {
            id = 0;
        } else if (!CorrectInventoryItem(id, type)) {
            engine::Log::Error(
                "InventoryEquipmentManager.GetInventoryEquipedItems => not correct inventory item equiped uniqueId: "
                "{} ",
                id);
            id = 0;
        }
        filled[type] = id;
    }
    return filled;
}

int InventoryEquipmentManager::GetEquipedItem(InventoryEquipmentSlotType slot) {
    const auto& slots = S().save.InventoryEquipedItemsDva;
    // Uses find rather than the index operator, so asking for an unknown slot answers 0 and adds
    // no entry.
    auto it = slots.find(slot);
    return it == slots.end() ? 0 : it->second;
}

int InventoryEquipmentManager::GetEquipmentByType(EquipmentType type) {
    return GetEquipedItem(GetEquipmentSlotTypeByType(type));
}

bool InventoryEquipmentManager::IsEquipedItem(int uniqueId) {
    const auto& slots = S().save.InventoryEquipedItemsDva;
    return std::any_of(slots.begin(), slots.end(), [&](const auto& slot) { return slot.second == uniqueId; });
}

bool InventoryEquipmentManager::HasEquipedItemType(EquipmentType type) { return GetEquipmentByType(type) != 0; }

bool InventoryEquipmentManager::ContainsEquipedItem(const std::vector<int>& uniqueIds) {
    // Zero marks an empty slot, so IsEquipedItem(0) is true as soon as one slot is empty. Without
    // the check a 0 in the list would count as an equipped item.
    return std::any_of(uniqueIds.begin(), uniqueIds.end(), [](int id) { return id != 0 && IsEquipedItem(id); });
}

void InventoryEquipmentManager::EquipItem(int uniqueId, InventoryEquipmentSlotType slot) {
    auto& s = S();
    int itemId = UnitInventoryEquipmentManager::ItemIdToEquip(uniqueId);
    // Nothing has changed yet: a refused item leaves the slot, the sounds and the events alone.
    if (itemId == 0) return;
    PlaySlotSound("Equip");
    // The old item leaves first, and its events run while the slot reads 0. Replacing 12 with 15
    // raises dequipped 12, update, equipped 15, update, and only listeners of the last two find 15
    // in the slot.
    DequipItem(GetEquipedItem(slot), slot);
    s.save.InventoryEquipedItemsDva[slot] = uniqueId;
    s.onEquiped.Invoke(uniqueId, itemId);
    s.onEquipUpdate.Invoke();
}

void InventoryEquipmentManager::EquipItem(int uniqueId, EquipmentType type) {
    EquipItem(uniqueId, GetEquipmentSlotTypeByType(type));
}

void InventoryEquipmentManager::EquipItem(int uniqueId) {
    if (uniqueId == 0) return;
    EquipItem(uniqueId, TypeOfItem(uniqueId));
}

void InventoryEquipmentManager::DequipItem(int uniqueId, InventoryEquipmentSlotType slot) {
    auto& s = S();
    PlaySlotSound("Dequip");
    if (uniqueId == 0) return;
    s.save.InventoryEquipedItemsDva[slot] = 0;
    // The slot is emptied before listeners run, so they read the new state. If the item has
    // already left the store, the lookup logs an error and they get item id 0.
    s.onDequiped.Invoke(uniqueId, InventoryManager::GetInventoryItemId(uniqueId));
    s.onEquipUpdate.Invoke();
}

void InventoryEquipmentManager::DequipItem(int uniqueId, EquipmentType type) {
    DequipItem(uniqueId, GetEquipmentSlotTypeByType(type));
}

void InventoryEquipmentManager::DequipItem(int uniqueId) {
    if (uniqueId == 0) return;
    DequipItem(uniqueId, TypeOfItem(uniqueId));
}

void InventoryEquipmentManager::OnAdd(int uniqueId, int itemId) {
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
    auto type = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type;
    // The store raises its add event after inserting the record, so equipping can already find the
    // item by its unique id.
    if (GetEquipmentSlotTypeByType(type) == InventoryEquipmentSlotType::None || HasEquipedItemType(type)) return;
    EquipItem(uniqueId, type);
}

void InventoryEquipmentManager::OnMergedOneItemData(const MergedData& data) {
    // Taking an item from the store does not clear its slot here, so a consumed id is still found.
    // Until it is replaced it also keeps OnAdd from filling that slot.
    if (!ContainsEquipedItem(data.MergedUniqueId)) return;
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(data.NewItemId);
    EquipItem(data.NewUniqueId, EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type);
}

void InventoryEquipmentManager::OnMergedAllItemsData(const std::vector<MergedData>& datas) {
    for (const auto& data : datas) OnMergedOneItemData(data);
}

}  // namespace qel
