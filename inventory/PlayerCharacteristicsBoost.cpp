/*
 * Passes the boosts of worn items on to one player characteristics object, which holds and sums
 * them itself. Each handler looks the object up again through a handle and names the boost by the
 * item's unique id, so adding, updating and removing meet on the same entry. The values come from
 * UnitEquipmentBoosts, and the object has to be set before InitEquipments for the worn items to
 * reach it.
 */
#include "inventory/PlayerCharacteristicsBoost.h"

#include "combat/stats/Characteristics.h"
#include "engine/Statics.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitEquipmentBoosts.h"

namespace qel {
namespace {
struct PlayerBoostState {
    engine::Ref<Characteristics> playerCharacteristics;
    int currUnitId = 0;
};
PlayerBoostState& S() { return engine::Global<PlayerBoostState>(); }
Characteristics* Player() { return S().playerCharacteristics.get(); }
}  // namespace

// Only swaps the target. Boosts already given to an earlier object stay there, and the new one
// gets none until InitEquipments or a handler runs.
void PlayerCharacteristicsBoost::SetPlayerCharacteristics(Characteristics* characteristics) {
    S().playerCharacteristics = engine::Ref<Characteristics>(characteristics);
}

int PlayerCharacteristicsBoost::currUnitId() { return S().currUnitId; }

void PlayerCharacteristicsBoost::InitEquipments(int unitId) {
    S().currUnitId = unitId;
    // A unique id of 0 is an empty slot and is passed over.
    for (const auto& [slot, uniqueId] : InventoryEquipmentManager::GetInventoryEquipedItemsDva())
        if (uniqueId != 0) OnEquipedItem(unitId, uniqueId, InventoryManager::GetInventoryItemId(uniqueId));
}

void PlayerCharacteristicsBoost::OnEquipedItem(int /*unitId*/, int uniqueId, int itemId) {
    // Keyed by unique id and not by item id, so two copies of one item keep separate boosts.
    if (auto* player = Player()) player->AddBoost(GetSourceId(uniqueId), GetCharacteristicBoostValues(uniqueId, itemId), true);
}

void PlayerCharacteristicsBoost::OnDequipedItem(int /*unitId*/, int uniqueId, int /*itemId*/) {
    if (auto* player = Player()) player->RemoveBoost(GetSourceId(uniqueId), true);
}

void PlayerCharacteristicsBoost::OnUpdateEquipedItem(int newUniqueId, int oldUniqueId) {
    // The old boost goes first, under its own key. The item id isn't read on removal, so 0 will
    // do.
    OnDequipedItem(S().currUnitId, oldUniqueId, 0);
    OnEquipedItem(S().currUnitId, newUniqueId, InventoryManager::GetInventoryItemId(newUniqueId));
}

void PlayerCharacteristicsBoost::OnUpdateItem(int uniqueId, int itemId) {
    auto* player = Player();
    // An item in the bag has no boost on the player, so its level changes are dropped here.
    if (!player || !InventoryEquipmentManager::IsEquipedItem(uniqueId)) return;
    player->UpdateBoost(GetSourceId(uniqueId), GetCharacteristicBoostValues(uniqueId, itemId));
}

float PlayerCharacteristicsBoost::GetEquipmentCharacteristicValue(int characteristicId) {
    auto* player = Player();
    // Without a player object the answer is 0, the same as for a stat of that value.
    return player ? player->GetCharacteristic(characteristicId) : 0;
}

std::vector<CharacteristicBoostValue> PlayerCharacteristicsBoost::GetCharacteristicBoostValues(int uniqueId,
                                                                                               int itemId) {
    // The same level rule as the unit boosts.
    return UnitEquipmentBoosts::GetCharacteristicBoostValues(uniqueId, itemId);
}

std::string PlayerCharacteristicsBoost::GetSourceId(int uniqueId) { return EquipmentKey + std::to_string(uniqueId); }

}  // namespace qel
