// Unit equipment slots: tables, equip and dequip orders with their sounds, repairs,
// queries, and an item leaving the store leaving its slot.
#include "inventory/InventoryTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using UIE = UnitInventoryEquipmentManager;
using Slot = InventoryEquipmentSlotType;
using Lines = std::vector<std::string>;

class SlotsTest : public InventoryTest {};

TEST_F(SlotsTest, AUnitReadForTheFirstTimeGetsSixEmptySlotsAndTheSaveKeepsCreationOrder) {
    // The read itself creates the table, so it is more than a query: it changes what the save
    // holds.
    auto& table = UIE::GetInventoryEquipedItemsThree(kUnitB);
    using Entries = std::vector<std::pair<Slot, int>>;
    Entries want = {{Slot::None, 0},  {Slot::Weapon, 0}, {Slot::Gloves, 0},
                                              {Slot::Head, 0},  {Slot::Chest, 0},  {Slot::Boots, 0}};
    // Comparing as a vector checks the order too, which UnequipAll and GetAllUnitsEquipedItems
    // follow.
    EXPECT_EQ(Entries(table.begin(), table.end()), want);
    // Unit 168 was created by the boosts at start-up, 169 just now; a later, lower id goes last.
    UIE::GetInventoryEquipedItemsThree(5);
    std::vector<int> units;
    for (const auto& [unit, slots] : UIE::save().InventoryEquipedItemsThree) units.push_back(unit);
    EXPECT_EQ(units, (std::vector<int>{kUnitA, kUnitB, 5}));
}

TEST_F(SlotsTest, EquipIntoAnOccupiedSlotDequipsTheOldItemFirst) {
    int first = Give(item::Gloves);
    int second = Give(item::GlovesUp);
    UIE::EquipItem(kUnitA, first, EquipmentType::Gloves);
    // Listening starts after the first equip, so its sound and events stay out of the expected
    // lines.
    Listen();
    UIE::EquipItem(kUnitA, second, Slot::Gloves);
    // The new item's sound plays before the old item is dequipped, and the old item's events come
    // before those of the new one. One swap therefore sends OnEquipUpdate twice, and a listener
    // must cope with the first, which arrives before the new item is announced.
    EXPECT_EQ(journal_.Lines(), (Lines{"sound Equip 0.6", "sound Dequip 0.6", Line("OnDequipedItem", kUnitA, first, item::Gloves),
                                       "OnEquipUpdate", Line("OnEquipedItem", kUnitA, second, item::GlovesUp),
                                       "OnEquipUpdate"}));
    EXPECT_EQ(UIE::GetEquipedItem(kUnitA, Slot::Gloves), second);

    journal_.Clear();
    UIE::DequipItem(kUnitA, 0);
    UIE::DequipItem(kUnitA, 0, Slot::Head);
    EXPECT_EQ(journal_.Lines(), (Lines{"sound Dequip 0.6"}));  // the id-0 form of the slot call only
}

TEST_F(SlotsTest, EquipRefusesAnItemNotHeldAndAUnitWithoutATable) {
    int gloves = Give(item::Gloves);
    Listen();
    engine::LogCapture log;
    // Two different refusals: id 404 is not in the store, while the gloves are held but unit B has
    // no slot table.
    UIE::EquipItem(kUnitA, 404, Slot::Gloves);
    UIE::EquipItem(kUnitB, gloves, Slot::Gloves);
    UIE::DequipItem(kUnitB, gloves, Slot::Gloves);
    // A refused equip is silent, but the dequip plays its sound even though it then finds no
    // table.
    EXPECT_EQ(journal_.Lines(), (Lines{"sound Dequip 0.6"}));
    EXPECT_TRUE(log.Contains("InventoryEquipmentManager.EquipItem => save.InventoryItems not contains uniqueId: 404 "));
    EXPECT_TRUE(log.Contains("InventoryEquipmentManager.EquipItem => unitId: 169 not found in InventoryEquipedItemsThree"));
    EXPECT_TRUE(log.Contains("InventoryEquipmentManager.DequipItem => unitId: 169 not found in InventoryEquipedItemsThree"));
    // The save is inspected directly because GetInventoryEquipedItemsThree would create the very
    // table whose absence is checked. Refused calls must not create it.
    EXPECT_FALSE(UIE::save().InventoryEquipedItemsThree.Contains(kUnitB));
}

TEST_F(SlotsTest, ASlotHoldingAnItemOfAnotherTypeIsRepairedOnceWithoutAnEvent) {
    int helmet = Give(item::Helmet);
    UIE::EquipItem(kUnitA, helmet, Slot::Boots);  // callers pass the item's own slot; this one does not
    Listen();
    engine::LogCapture log;
    // The read does the repair: it finds a helmet in the Boots slot, logs it and sets the slot to
    // 0. The second read meets an empty slot and has nothing to report, so the log count stays at
    // 1.
    EXPECT_EQ(UIE::GetInventoryEquipedItemsThree(kUnitA).at(Slot::Boots), 0);
    UIE::GetInventoryEquipedItemsThree(kUnitA);
    EXPECT_EQ(log.Count("not correct inventory item equiped"), 1);
    EXPECT_TRUE(log.Contains("InventoryEquipmentManager.GetInventoryEquipedItemsThree => not correct inventory item "
                             "equiped uniqueId: 1, equipmentType: Boots"));
    // Listeners hear nothing of a repair, so code that follows only OnDequipedItem will not notice
    // it.
    EXPECT_TRUE(journal_.Lines().empty());
}

TEST_F(SlotsTest, UnequipAllDequipsInSlotOrderAndQueriesFindTheWearer) {
    int boots = Give(item::BareBoots);
    int gloves = Give(item::Gloves);
    int helmet = Give(item::Helmet);
    // The boots go on before the gloves on purpose: the results below list the gloves first, which
    // shows that slot order counts and not the order of equipping.
    UIE::EquipItem(kUnitA, boots, EquipmentType::Boots);
    UIE::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    UIE::GetInventoryEquipedItemsThree(kUnitB);
    UIE::EquipItem(kUnitB, helmet, EquipmentType::Head);

    int wearer = -1;
    // One worn id in the list is enough; 777 belongs to nobody and does not spoil the match.
    EXPECT_TRUE(UIE::ContainsEquipedItemAnyUnit({777, helmet}, wearer));
    EXPECT_EQ(wearer, kUnitB);
    EXPECT_FALSE(UIE::ContainsEquipedItemAnyUnit({777}, wearer));
    // A failed search resets the output to 0, so the previous wearer does not linger in it.
    EXPECT_EQ(wearer, 0);
    // Units come in the order their tables were created and items in slot order within a unit.
    // Empty slots add no zeros.
    EXPECT_EQ(UIE::GetAllUnitsEquipedItems(), (std::vector<int>{gloves, boots, helmet}));
    EXPECT_TRUE(UIE::HasEquipedItemType(kUnitA, EquipmentType::Boots));
    EXPECT_FALSE(UIE::IsEquipedItem(kUnitA, helmet));
    EXPECT_TRUE(UIE::ContainsEquipedItem(kUnitB, helmet));
    // An unknown unit reads as an empty slot.
    EXPECT_EQ(UIE::GetEquipedItem(42, Slot::Head), 0);

    Listen();
    UIE::UnequipAll(kUnitA);
    // Unit 42 has no table, so this call adds neither a sound nor an event to the lines below.
    UIE::UnequipAll(42);
    EXPECT_EQ(journal_.Lines(),
              (Lines{"sound Dequip 0.6", Line("OnDequipedItem", kUnitA, gloves, item::Gloves), "OnEquipUpdate",
                     "sound Dequip 0.6", Line("OnDequipedItem", kUnitA, boots, item::BareBoots), "OnEquipUpdate"}));
}

TEST_F(SlotsTest, AnItemLeavingTheStoreLeavesEverySlotSilently) {
    int gloves = Give(item::Gloves);
    UIE::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    Listen();
    engine::LogCapture log;
    InventoryManager::Take(gloves);
    EXPECT_EQ(UIE::GetEquipedItem(kUnitA, Slot::Gloves), 0);
    EXPECT_TRUE(UIE::GetAllUnitsEquipedItems().empty());
    // The slot is emptied by the take itself. Had the id stayed until the next read, the repair
    // would have logged this message.
    EXPECT_FALSE(log.Contains("not correct inventory item"));
    // Only the store's own event is sent: no dequip sound, OnDequipedItem or OnEquipUpdate.
    EXPECT_EQ(journal_.Lines(), (Lines{Line("OnTake", gloves, item::Gloves)}));
    // The freed id given to a new item in a later run is not worn by anyone.
    InventoryTest::Restart({{UIE::kSaveKey, (UIE::Save(), SaveLoadDataManager::Load(UIE::kSaveKey))}});
    // Only the slot save was passed to the restart, so the store begins empty and hands out the
    // gloves' old id again. An id left behind in the saved slots would now point at this helmet.
    int fresh = Give(item::Helmet);
    EXPECT_EQ(fresh, gloves);
    EXPECT_FALSE(UIE::IsEquipedItem(kUnitA, fresh));
}

TEST_F(SlotsTest, SlotTableTypesMapBothWays) {
    for (const auto& [slot, type] : UIE::EquipmentSlotTypeToEqipmentType()) {
        // Both lookups are checked against each pair, so a type listed for two slots would fail on
        // the way back.
        EXPECT_EQ(UIE::GetEquipmentTypeBySlotType(slot), type);
        EXPECT_EQ(UIE::GetEquipmentSlotTypeByType(type), slot);
    }
    EXPECT_EQ(UIE::EquipmentSlotTypeToEqipmentType().size(), 5u);
    // None maps to None in both directions and does not resolve to a real slot.
    EXPECT_EQ(UIE::GetEquipmentTypeBySlotType(Slot::None), EquipmentType::None);
    EXPECT_EQ(UIE::GetEquipmentSlotTypeByType(EquipmentType::None), Slot::None);
    // Id 0 stands for an empty slot and does not count as a fitting item.
    EXPECT_FALSE(UIE::CorrectInventoryItem(0, EquipmentType::Gloves));
}

}  // namespace
}  // namespace qel::test
