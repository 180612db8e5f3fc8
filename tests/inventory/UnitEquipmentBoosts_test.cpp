// Equipment boosts: the level rule, what one worn item gives, sums, and that every
// wearer's table follows level changes and items leaving the store.
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using UEB = UnitEquipmentBoosts;
using UIE = UnitInventoryEquipmentManager;

// Builds one expected boost; the percentage defaults to 0, so a purely flat stat needs two
// arguments.
CharacteristicBoostValue B(int id, float value, float percent = 0) {
    CharacteristicBoostValue b;
    b.CharacteristicID = id;
    b.Value = value;
    b.PercentValue = percent;
    return b;
}
using Boosts = std::vector<CharacteristicBoostValue>;

TEST(EquipmentCharacteristicUpgradeTest, BonusGrowsByOneThenTwoThenThreePerThreeLevels) {
    // The step grows by one after every third level: levels 1 to 3 add 1 each, 4 to 6 add 2, 7 to
    // 9 add 3 and 10 to 12 add 4, so level 6 gives 3 + 6 = 9. Levels 0 and -1 give nothing. The
    // table starts at level -1, hence the index level + 1.
    const float want[] = {0, 0, 1, 2, 3, 5, 7, 9, 12, 15, 18, 22, 26, 30};  // levels -1 to 12
    for (int level = -1; level <= 12; ++level)
        EXPECT_EQ(EquipmentCharacteristicUpgrade::GetStatUpgradeValue(level), want[level + 1]) << level;
}

class BoostsTest : public InventoryTest {
protected:
    void Gold(int count) { Stock::Add(StaticIds::Gold, count, AnalResType::None); }
    // An empty price is always affordable.
    static CostData Price() { return {}; }
};

TEST_F(BoostsTest, OnlyTheFirstStatGrowsWithTheLevel) {
    int gloves = Give(item::Gloves, 0);
    EXPECT_EQ(UEB::GetCharacteristicBoostValues(gloves, item::Gloves), (Boosts{B(3, 2, 0.1f), B(50, 1)}));
    InventoryManager::MaxLevelItem(gloves, Price(), 4);
    // Level 4 is worth 5, so the base of 2 becomes 7. The percentage of the same stat and the
    // whole second stat stay as they were.
    EXPECT_EQ(UEB::GetCharacteristicBoostValues(gloves, item::Gloves), (Boosts{B(3, 7, 0.1f), B(50, 1)}));
    // An item without stats gives no boost even at level 5: the level bonus needs a first stat to
    // be added to.
    int boots = Give(item::BareBoots, 5);
    EXPECT_TRUE(UEB::GetCharacteristicBoostValues(boots, item::BareBoots).empty());
    EXPECT_EQ(UEB::GetSourceId(12), "Equipment_12");
}

TEST_F(BoostsTest, SumsAddFlatValuesOnlyAndDequipEquipRestoresTheLevel) {
    // A unit that has not been read or equipped yet answers with zero and an empty list instead of
    // failing.
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitB, 3), 0);
    EXPECT_TRUE(UEB::GetAllBoosts(kUnitB).empty());

    int gloves = Give(item::Gloves, 1);
    int pistol = Give(item::Pistol, 0);
    UIE::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    UIE::EquipItem(kUnitA, pistol, EquipmentType::Weapon);
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitA, 3), 3 + 5);  // the 10 % of the gloves is not summed
    // Entries are kept per item and not merged, so stat 3 appears twice. The gloves come first
    // because they were put on first, although the Weapon slot precedes Gloves in the slot table.
    EXPECT_EQ(UEB::GetAllBoosts(kUnitA), (Boosts{B(3, 3, 0.1f), B(50, 1), B(3, 5)}));

    UIE::DequipItem(kUnitA, gloves);
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitA, 3), 5);
    // Nobody wears the gloves at this moment, so equipping them again has to read the new level: 2
    // + 5 = 7.
    InventoryManager::MaxLevelItem(gloves, Price(), 4);
    UIE::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitA, 3), 7 + 5);
}

TEST_F(BoostsTest, ALevelChangeRefreshesWhicheverUnitWearsTheItem) {
    int first = Give(item::Helmet);
    int second = Give(item::Helmet);
    UIE::EquipItem(kUnitA, first, EquipmentType::Head);
    // Reading unit B creates its slot table; without one the equip below would be refused.
    UIE::GetInventoryEquipedItemsThree(kUnitB);
    UIE::EquipItem(kUnitB, second, EquipmentType::Head);
    UEB::InitEquipments(kUnitA);  // unit A is the one last rebuilt
    Gold(1000);
    // Unit B's helmet is levelled while unit A is current, so the refresh has to look up the
    // wearer and not rely on the current unit. Each helmet goes from 10 to 11.
    InventoryManager::LevelUpItem(second, InventoryLevelUpgradeCost::GetItemUpgradeCost(0));
    InventoryManager::LevelUpItem(first, InventoryLevelUpgradeCost::GetItemUpgradeCost(0));
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitB, 1), 11);
    EXPECT_EQ(UEB::GetAllBoosts(kUnitB), (Boosts{B(1, 11)}));
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitA, 1), 11);
}

TEST_F(BoostsTest, AnItemLeavingTheStoreTakesItsBoostsAndARebuildFollowsTheSlots) {
    int gloves = Give(item::Gloves);
    int helmet = Give(item::Helmet, 3);
    UIE::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    UIE::EquipItem(kUnitA, helmet, EquipmentType::Head);
    // The gloves are taken while still worn, with no dequip call before.
    InventoryManager::Take(gloves);
    EXPECT_EQ(UEB::GetCharacteristicValue(kUnitA, 3), 0);
    EXPECT_EQ(UEB::GetAllBoosts(kUnitA), (Boosts{B(1, 13)}));

    // The rebuild reads the slots again, so gloves left in their slot could come back here. The
    // helmet keeps 10 + 3 = 13.
    UEB::InitEquipments(kUnitA);
    EXPECT_EQ(UEB::GetAllBoosts(kUnitA), (Boosts{B(1, 13)}));
    EXPECT_EQ(UEB::currUnitId(), kUnitA);
}

TEST_F(BoostsTest, StartUpRebuildsEveryOpenedUnitFromItsSavedSlots) {
    int helmet = Give(item::Helmet, 4);
    UIE::EquipItem(kUnitA, helmet, EquipmentType::Head);
    InventoryManager::Save();
    UIE::Save();
    // Both saves are carried over: the slots only hold item ids, and the level comes from the
    // store. Level 4 adds 5 to the helmet's 10.
    Restart({{InventoryManager::kSaveKey, SaveLoadDataManager::Load(InventoryManager::kSaveKey)},
             {UIE::kSaveKey, SaveLoadDataManager::Load(UIE::kSaveKey)}});
    EXPECT_EQ(UEB::GetAllBoosts(kUnitA), (Boosts{B(1, 15)}));
    EXPECT_EQ(UEB::currUnitId(), kUnitA);
}

}  // namespace
}  // namespace qel::test
