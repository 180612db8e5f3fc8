// The single-owner slots: their default record, equip order with sounds, new items
// filling empty slots, repairs, and the record's round trip.
#include "combat/stats/Characteristics.h"
#include "inventory/InventoryTestSupport.h"
#include "inventory/PlayerCharacteristicsBoost.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using IEM = InventoryEquipmentManager;
using Slot = InventoryEquipmentSlotType;
using Lines = std::vector<std::string>;

class SingleOwnerTest : public InventoryTest {};

TEST_F(SingleOwnerTest, TheDefaultRecordHasSixEmptySlotsAndNoFilledTypes) {
    EXPECT_EQ(IEM::save(), IEM::DefaultSave());
    // The None key counts as one of the six, next to the five real slots.
    EXPECT_EQ(IEM::save().InventoryEquipedItemsDva.size(), 6u);
    EXPECT_TRUE(IEM::GetInventoryEquipedItems().empty());
    IEM::Save();
    // Empty slots are written out as 0 rather than left away, and the second map is written even
    // when it is empty.
    EXPECT_EQ(SaveLoadDataManager::Load(IEM::kSaveKey),
              "{\"InventoryEquipedItemsDva\":{\"Boots\":0,\"Chest\":0,\"Gloves\":0,\"Head\":0,\"None\":0,\"Weapon\":0},"
              "\"InventoryEquipedItemsThree\":{}}");
    // A record without its unit map is replaced by the default.
    Restart({{IEM::kSaveKey, "{\"InventoryEquipedItemsDva\":{\"Head\":5}}"}});
    // Nothing is merged from the incomplete record: the Head id 5 is dropped with the rest.
    EXPECT_EQ(IEM::save(), IEM::DefaultSave());
}

TEST_F(SingleOwnerTest, ANewItemFillsAnEmptySlotWithEquipThenDequipAndOnlyTheEquipPair) {
    Listen();
    int gloves = Give(item::Gloves);
    // The slot is filled while the item is still being added, so the equip lines come before
    // OnAdd. Both sounds play although nothing was taken off.
    EXPECT_EQ(journal_.Lines(), (Lines{"sound Equip 0.6", "sound Dequip 0.6", Line("Player.OnEquipedItem", gloves, item::Gloves),
                                       "Player.OnEquipUpdate", Line("OnAdd", gloves, item::Gloves)}));
    journal_.Clear();
    int second = Give(item::Gloves);  // the slot is taken: it stays there
    EXPECT_EQ(journal_.Lines(), (Lines{Line("OnAdd", second, item::Gloves)}));
    EXPECT_EQ(IEM::GetEquipmentByType(EquipmentType::Gloves), gloves);

    journal_.Clear();
    IEM::EquipItem(second);
    // A swap is reported as two full steps, the old item off and then the new one on, each
    // followed by its own OnEquipUpdate. A listener to the first update therefore runs before the
    // new item has been announced.
    EXPECT_EQ(journal_.Lines(),
              (Lines{"sound Equip 0.6", "sound Dequip 0.6", Line("Player.OnDequipedItem", gloves, item::Gloves),
                     "Player.OnEquipUpdate", Line("Player.OnEquipedItem", second, item::Gloves), "Player.OnEquipUpdate"}));
    EXPECT_TRUE(IEM::IsEquipedItem(second));
    // One match in the list is enough; 404 is not held.
    EXPECT_TRUE(IEM::ContainsEquipedItem({404, second}));
    EXPECT_TRUE(IEM::HasEquipedItemType(EquipmentType::Gloves));
    EXPECT_EQ(IEM::GetInventoryEquipedItems(), (std::map<EquipmentType, int>{{EquipmentType::Gloves, second}}));
}

TEST_F(SingleOwnerTest, EquipOfAnItemNotHeldChangesNothingAndStaleSlotsAreRepairedOnRead) {
    int helmet = Give(item::Helmet);
    Listen();
    engine::LogCapture log;
    IEM::EquipItem(404, Slot::Head);
    EXPECT_TRUE(journal_.Lines().empty());
    EXPECT_TRUE(log.Contains("InventoryEquipmentManager.EquipItem => save.InventoryItems not contains uniqueId: 404 "));

    // This store keeps a departed item's id until a repairing read.
    InventoryManager::Take(helmet);
    // Reading a single slot does not check the store, so the id of the taken helmet still comes
    // back.
    EXPECT_EQ(IEM::GetEquipedItem(Slot::Head), helmet);
    // Reading all slots does check: the id is no longer held, so it is logged and the slot becomes
    // 0. Head still appears in this result, with 0 in place of the id.
    EXPECT_EQ(IEM::GetInventoryEquipedItems(), (std::map<EquipmentType, int>{{EquipmentType::Head, 0}}));
    EXPECT_TRUE(log.Contains("InventoryEquipmentManager.GetInventoryEquipedItems => not correct inventory item equiped "
                             "uniqueId: 1 "));
    EXPECT_EQ(IEM::GetInventoryEquipedItemsDva().at(Slot::Head), 0);
    // The repair itself is silent: the journal holds the take but no dequip or update line.
    EXPECT_EQ(journal_.Lines(), (Lines{Line("OnTake", helmet, item::Helmet)}));
}

TEST_F(SingleOwnerTest, SlotsSurviveARestartUnchanged) {
    int pistol = Give(item::Pistol, 2);
    int boots = Give(item::BareBoots);
    // The boots stay in the store while their slot is empty, so the restart also shows that
    // loading does not refill an empty slot with a held item.
    IEM::DequipItem(boots);
    IEM::Save();
    InventoryManager::Save();
    auto text = SaveLoadDataManager::Load(IEM::kSaveKey);
    // Both records are needed: without the store's record the pistol's id in the Weapon slot would
    // name an item that is not held.
    Restart({{IEM::kSaveKey, text}, {InventoryManager::kSaveKey, SaveLoadDataManager::Load(InventoryManager::kSaveKey)}});
    EXPECT_EQ(IEM::GetEquipedItem(Slot::Weapon), pistol);
    EXPECT_EQ(IEM::GetEquipedItem(Slot::Boots), 0);
    IEM::Save();
    EXPECT_EQ(SaveLoadDataManager::Load(IEM::kSaveKey), text);
}

TEST_F(SingleOwnerTest, PlayerBoostsFollowTheSlotsOnAGivenCharacteristics) {
    using PCB = PlayerCharacteristicsBoost;
    auto* player = engine::GameObject::Create("Player")->AddComponent<Characteristics>();
    EXPECT_EQ(PCB::GetEquipmentCharacteristicValue(3), 0) << "no object yet";
    PCB::OnEquipedItem(0, 1, item::Gloves);  // nothing to boost: no effect, no failure
    PCB::SetPlayerCharacteristics(player);

    int gloves = Give(item::Gloves, 1);  // fills the Gloves slot
    int helmet = Give(item::Helmet, 0);
    PCB::InitEquipments(kUnitA);
    EXPECT_EQ(PCB::currUnitId(), kUnitA);
    // A boost is registered under "Equipment" plus the item's unique id, so two copies of the same
    // gloves would have separate boosts.
    EXPECT_TRUE(player->IsContainsBoost("Equipment" + std::to_string(gloves)));
    EXPECT_FLOAT_EQ(PCB::GetEquipmentCharacteristicValue(3), 3 * 1.1f);
    EXPECT_EQ(PCB::GetEquipmentCharacteristicValue(1), 10);

    // The empty price makes the rise to level 4 free. The boost is then brought up to date by
    // calling the handler directly.
    InventoryManager::MaxLevelItem(helmet, {}, 4);
    PCB::OnUpdateItem(helmet, item::Helmet);
    // The new value replaces the old one: 10 at level 0 becomes 15 at level 4, not 25.
    EXPECT_EQ(PCB::GetEquipmentCharacteristicValue(1), 15);

    int second = Give(item::Gloves, 0);
    PCB::OnUpdateEquipedItem(second, gloves);
    // The level 0 gloves take the place of the level 1 pair, so the value falls from 3 * 1.1 to 2
    // * 1.1; a boost left behind would make it 5 * 1.1.
    EXPECT_FLOAT_EQ(PCB::GetEquipmentCharacteristicValue(3), 2 * 1.1f);
    PCB::OnDequipedItem(0, helmet, item::Helmet);
    EXPECT_EQ(PCB::GetEquipmentCharacteristicValue(1), 0);
    EXPECT_EQ(PCB::GetSourceId(12), "Equipment12");
}

}  // namespace
}  // namespace qel::test
