#pragma once
// Turns the items in the single-owner slots into boosts on one characteristics object of
// the player, under the source id "Equipment<unique id>". Nothing in the game hands it
// that object yet; whoever does hooks the handlers to the single-owner slot events and to
// InventoryManager::OnUpdateItem, then calls InitEquipments. Without an object every
// handler does nothing.
#include "core/data/CombatRecords.h"

#include <string>
#include <vector>

namespace qel {

class Characteristics;

class PlayerCharacteristicsBoost {
public:
    static constexpr const char* EquipmentKey = "Equipment";

    static void Init() {}
    // The object the boosts go to; kept as a handle, so a destroyed one reads as none.
    static void SetPlayerCharacteristics(Characteristics* characteristics);
    // Boosts every filled single-owner slot, in slot order.
    static void InitEquipments(int unitId);

    // The unit ids are not used: every boost goes to the one player object.
    static void OnEquipedItem(int unitId, int uniqueId, int itemId);
    static void OnDequipedItem(int unitId, int uniqueId, int itemId);
    static void OnUpdateEquipedItem(int newUniqueId, int oldUniqueId);
    // A level change of an item in a single-owner slot.
    static void OnUpdateItem(int uniqueId, int itemId);

    static float GetEquipmentCharacteristicValue(int characteristicId);
    static std::vector<CharacteristicBoostValue> GetCharacteristicBoostValues(int uniqueId, int itemId);
    static std::string GetSourceId(int uniqueId);
    static int currUnitId();
};

}  // namespace qel
