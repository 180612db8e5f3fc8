/*
 * Plays one continuous session through the inventory windows by tapping tiles and buttons: equip
 * gloves, level them up, merge three helmets and find the result in the bag. Each step builds on
 * the state left by the one before, so their order matters. Results are read mostly from what the
 * player would see, such as the attack text, the open window and the bag tiles, with the gold
 * count taken from the stock. Tiles are looked up again when needed because the lists change after
 * every action, while window pointers are kept and reused.
 */
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryEquipmentContent.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/MergeEquipmentItem.h"
#include "inventory/windows/MergeEquipmentItemContent.h"
#include "inventory/windows/MergePanel.h"
#include "inventory/windows/MergeWindow.h"
#include "inventory/windows/PersonageItem.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// A player with a unit, gloves and three helmets plays the inventory with taps only.
class InventoryEndToEndTest : public InventoryWindowsTest {
protected:
    void WriteData() override {
        InventoryTest::WriteData();
        // The 10 is the unit's bare attack, which the panel shows before anything is worn.
        WriteUnit(kUnitA, 10, 100);
    }
    InventoryWindow* Inventory() { return WindowManager::GetWindow<InventoryWindow>(WindowType::InventoryWindow); }
    // The cast gives null when the panel shows another kind of content, so BagTile may only be
    // used while the equipment page is up.
    InventoryEquipmentContent* Bag() {
        return dynamic_cast<InventoryEquipmentContent*>(Inventory()->bagItemPanel->wContent.get());
    }
    // Tiles carry the id of a single held item, so it is translated to the item kind before
    // comparing. The first active match is returned; null means the bag shows none, which the test
    // also uses as a result.
    InventoryItem* BagTile(int itemId) {
        for (auto& ref : Bag()->items)
            if (ref->gameObject()->activeSelf() && InventoryManager::GetInventoryItemId(ref->UniqueId) == itemId)
                return ref.get();
        return nullptr;
    }
    // Settling after the tap lets window changes finish before the next check. A null target fails
    // the test, but the assertion leaves only this helper and the caller carries on.
    void TapAndSettle(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        Tap(c);
        Settle();
    }
};

TEST_F(InventoryEndToEndTest, EquipLevelMergeAndFindTheResult) {
    Gold(1000);
    Give(item::Gloves);
    for (int i = 0; i < 3; ++i) Give(item::Helmet);
    InventoryWindow::OpenWindowData(kUnitA);
    Settle();
    auto* attack = Inventory()->personageItemPanel->atkValueText.get();
    EXPECT_EQ(attack->text, "10");

    // Equip the gloves from the bag.
    TapAndSettle(BagTile(item::Gloves));
    auto* info = WindowManager::GetWindow<InventoryItemInfoWindow>(WindowType::InventoryItemInfoWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryItemInfoWindow));
    TapAndSettle(info->equipButton.get());
    // A worn item is no longer listed in the bag.
    EXPECT_EQ(BagTile(item::Gloves), nullptr);
    // The text is copied because the label itself changes with the level-ups below.
    const std::string equipped = attack->text;
    EXPECT_NE(equipped, "10");

    // Level them up twice from their slot: 50 and 100 gold.
    TapAndSettle(Inventory()->personageItemPanel->personageItems.at(InventoryEquipmentSlotType::Gloves).get());
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryItemInfoWindow));
    // The info window stays open after a level-up, so the button can be tapped again. The gold
    // goes from 1000 to 950 and then to 850.
    TapAndSettle(info->levelUpButton.get());
    TapAndSettle(info->levelUpButton.get());
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 850);
    // Compared as numbers, since as text "9" would rank above "10".
    EXPECT_GT(std::stof(attack->text), std::stof(equipped));
    TapAndSettle(info->closeButton.get());

    // Merge the three helmets.
    TapAndSettle(Inventory()->mergeButton.get());
    auto* merge = WindowManager::GetWindow<MergeWindow>(WindowType::MergeWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::MergeWindow));
    for (int i = 0; i < 3; ++i) {
        MergeEquipmentItem* helmet = nullptr;
        // Searched anew for each pick, because a chosen helmet must not be picked twice and
        // IsActive filters the tiles that still count. The loop does not stop at a match, so the
        // last one is tapped.
        for (auto& ref : merge->content->items)
            if (ref->IsActive && ref->gameObject()->activeSelf() &&
                InventoryManager::GetInventoryItemId(ref->UniqueId) == item::Helmet)
                helmet = ref.get();
        TapAndSettle(helmet->button.get());
    }
    TapAndSettle(merge->mergePanel->mergeButton.get());
    auto* popup = WindowManager::GetWindow<RewardItemWindow>(WindowType::RewardItemWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::RewardItemWindow));
    // The reward popup lies over the merge window, so it is dismissed first.
    TapAndSettle(popup->continueButton.get());
    TapAndSettle(merge->closeButton.get());

    // Back on the inventory: the result is in the bag, marked new; the helmets are gone.
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::InventoryWindow));
    EXPECT_EQ(BagTile(item::Helmet), nullptr);
    auto* result = BagTile(item::HelmetUp);
    ASSERT_NE(result, nullptr);
    // The marker belongs to the freshly merged item, which the player has not looked at yet.
    EXPECT_TRUE(result->newPointerShowable->activeSelf());
    EXPECT_EQ(result->equipmentItem->levelText->text, "Lv.1");
}

}  // namespace
}  // namespace qel::test
