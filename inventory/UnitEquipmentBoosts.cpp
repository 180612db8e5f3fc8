/*
 * Keeps, for each unit, a table of the boosts its worn items give, and answers sums and lists from
 * it. Init subscribes to the slot and store events and then builds the tables from the current
 * slots; after that each event changes just the entries of the item concerned. Entries are keyed
 * by the item's unique id, so an update or removal finds what equipping wrote. The values are
 * worked out when an entry is written, which is why a level change has to be announced to show up
 * here.
 */
#include "inventory/UnitEquipmentBoosts.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Statics.h"
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "progression/UnitUpgradeManager.h"

namespace qel {
namespace {
struct BoostsState {
    std::map<int, ItemBoostTable> unitBoosts;  // unit id -> source id -> boosts
    int currUnitId = 0;
};
BoostsState& S() { return engine::Global<BoostsState>(); }
const int kTag = 0;
}  // namespace

int UnitEquipmentBoosts::currUnitId() { return S().currUnitId; }

// Null means no table was ever made for the unit; a unit with nothing worn can also have an empty
// one.
const ItemBoostTable* UnitEquipmentBoosts::GetUnitBoosts(int unitId) {
    auto& boosts = S().unitBoosts;
    auto it = boosts.find(unitId);
    return it == boosts.end() ? nullptr : &it->second;
}

void UnitEquipmentBoosts::Init() {
    auto& equiped = UnitInventoryEquipmentManager::OnEquipedItem();
    // Removing the key first lets Init run again without doubling a handler.
    equiped.Remove(&kTag);
    equiped.Add(&kTag, [](int unitId, int uniqueId, int itemId) { OnEquipedItem(unitId, uniqueId, itemId); });
    auto& dequiped = UnitInventoryEquipmentManager::OnDequipedItem();
    dequiped.Remove(&kTag);
    dequiped.Add(&kTag, [](int unitId, int uniqueId, int itemId) { OnDequipedItem(unitId, uniqueId, itemId); });
    auto& updated = InventoryManager::OnUpdateItem();
    updated.Remove(&kTag);
    updated.Add(&kTag, [](int uniqueId, int itemId) { OnUpdateItem(uniqueId, itemId); });
    // An item that leaves the store takes its boosts with it, as it leaves its slot.
    InventoryManager::OnTake().Remove(&kTag);
    InventoryManager::OnTake().Add(&kTag, [](int uniqueId, int) { OnTakeItem(uniqueId); });
    // Builds from the slots as they stand, since items equipped before the subscription raised no
    // event here.
    InitUnitsEquipments();
}

void UnitEquipmentBoosts::InitUnitsEquipments() {
    for (int unitId : UnitUpgradeManager::GetAllUnits()) InitEquipments(unitId);
}

void UnitEquipmentBoosts::InitEquipments(int unitId) {
    auto& s = S();
    s.currUnitId = unitId;
    auto& table = s.unitBoosts[unitId];
    // Starting from an empty table drops entries of items no longer worn, so a rebuild can be
    // repeated at will.
    table.Clear();
    for (const auto& [slot, uniqueId] : UnitInventoryEquipmentManager::GetInventoryEquipedItemsThree(unitId)) {
        if (uniqueId == 0) continue;
        int itemId = InventoryManager::GetInventoryItemId(uniqueId);
        table.Assign(GetSourceId(uniqueId), GetCharacteristicBoostValues(uniqueId, itemId));
    }
}

std::string UnitEquipmentBoosts::GetSourceId(int uniqueId) { return EquipmentKey + std::to_string(uniqueId); }

std::vector<CharacteristicBoostValue> UnitEquipmentBoosts::GetCharacteristicBoostValues(int uniqueId, int itemId) {
    // A copy, so the level bonus below doesn't reach the entity's shared boost list. An entity
    // without such a list gives an empty result.
    std::vector<CharacteristicBoostValue> boosts;
    if (auto list = EntitiesDataManager::GetComponent<CharacteristicBoostList>(itemId)) boosts = list->Boosts;
    // Level 0 is the base item and adds nothing. Example: base values 10 and 5 with an upgrade
    // value of 6 for the item's level come out as 16 and 5.
    int level = InventoryManager::GetInventoryItemLevel(uniqueId);
    // Only the first stat grows with the level.
    if (level != 0 && !boosts.empty()) boosts.front().Value += EquipmentCharacteristicUpgrade::GetStatUpgradeValue(level);
    return boosts;
}

float UnitEquipmentBoosts::GetCharacteristicValue(int unitId, int characteristicId) {
    const auto* table = GetUnitBoosts(unitId);
    if (!table) return 0;
    // Adds up matching boosts across all worn items: 16 from one and 4 from another give 20. No
    // match gives 0, as does a unit without a table.
    float sum = 0;
    for (const auto& [source, boosts] : *table)
        for (const auto& boost : boosts)
            if (boost.CharacteristicID == characteristicId) sum += boost.Value;
    return sum;
}

// One entry per boost, not merged: two items raising the same stat appear twice.
std::vector<CharacteristicBoostValue> UnitEquipmentBoosts::GetAllBoosts(int unitId) {
    std::vector<CharacteristicBoostValue> all;
    if (const auto* table = GetUnitBoosts(unitId))
        for (const auto& [source, boosts] : *table) all.insert(all.end(), boosts.begin(), boosts.end());
    return all;
}

void UnitEquipmentBoosts::OnEquipedItem(int unitId, int uniqueId, int itemId) {
    // Creates the unit's table if it has none yet.
    S().unitBoosts[unitId].Assign(GetSourceId(uniqueId), GetCharacteristicBoostValues(uniqueId, itemId));
}

void UnitEquipmentBoosts::OnDequipedItem(int unitId, int uniqueId, int /*itemId*/) {
    auto& boosts = S().unitBoosts;
    // Looks the unit up with find, because indexing would create an empty table for a unit that
    // has none.
    if (auto it = boosts.find(unitId); it != boosts.end()) it->second.Erase(GetSourceId(uniqueId));
}

// The store already holds the new level when this event arrives, so the values are worked out
// afresh from it.
void UnitEquipmentBoosts::OnUpdateItem(int uniqueId, int itemId) {
    // Every wearer, not only the unit last rebuilt: the inventory window steps between
    // units without a rebuild, and the battle set-up reads all of them.
    for (auto& [unitId, table] : S().unitBoosts)
        if (UnitInventoryEquipmentManager::IsEquipedItem(unitId, uniqueId))
            table.Assign(GetSourceId(uniqueId), GetCharacteristicBoostValues(uniqueId, itemId));
}

// The event names no unit, so the entry is erased from every table. The item has already left the
// store by now, and only its unique id is needed for the key.
void UnitEquipmentBoosts::OnTakeItem(int uniqueId) {
    auto source = GetSourceId(uniqueId);
    for (auto& [unitId, table] : S().unitBoosts) table.Erase(source);
}

}  // namespace qel
