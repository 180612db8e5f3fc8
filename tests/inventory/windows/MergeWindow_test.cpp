/*
 * Tests merging from the player's side: choosing tiles in the merge window, the locks and button
 * looks that follow, and the popups that show the results. A chosen tile is hidden in the list and
 * its id takes a slot of MergeManager; three of the same item make the merge possible, and tapping
 * a filled slot gives the item back. Merge All is checked through its summed gold refund and the
 * reward grid through its height and scrolling. The last fixture adds a merge quest, which puts
 * the window into a tutorial state until the merge is done.
 */
#include "engine/ui/ScrollRect.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"
#include "inventory/windows/MergeEquipmentItem.h"
#include "inventory/windows/MergeEquipmentItemContent.h"
#include "inventory/windows/MergePanel.h"
#include "inventory/windows/MergeSlotItem.h"
#include "inventory/windows/MergeWindow.h"
#include "inventory/windows/ResourceItem.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/RewardItemsContent.h"
#include "inventory/windows/RewardItemsWindow.h"
#include "inventory/windows/RewardRefaundItems.h"
#include "progression/QuestManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qel::test {
namespace {

namespace chain {
inline constexpr int Shoe = 60;       // Common Boots -> 61
inline constexpr int ShoeUp = 61;     // Uncommon Boots -> 62: still mergeable
inline constexpr int ShoeTop = 62;    // Rare Boots
}  // namespace chain

class MergeWindowTest : public InventoryWindowsTest {
protected:
    void WriteData() override {
        InventoryTest::WriteData();
        const std::string dir = "Data/Entities/Equipment/";
        assets_->Write(dir + "60.json", EquipmentJson(chain::Shoe, "Boots", "Common", Boost(1, 3), chain::ShoeUp));
        assets_->Write(dir + "61.json", EquipmentJson(chain::ShoeUp, "Boots", "Uncommon", Boost(1, 6), chain::ShoeTop));
        assets_->Write(dir + "62.json", EquipmentJson(chain::ShoeTop, "Boots", "Rare", Boost(1, 9)));
        // Brings in the project's own window colours, which the popup tests look up by rarity.
        // Without further options copy_file throws if the target already exists or its folder is
        // missing, so the base data has to be written first and must not contain this file.
        std::filesystem::copy_file(
            std::filesystem::path(QEL_SOURCE_ASSETS) / "Data/Entities/Managers/WindowsViewDataManager.json",
            assets_->Root() / "Data/Entities/Managers/WindowsViewDataManager.json");
    }

    MergeWindow* Merge() { return WindowManager::GetWindow<MergeWindow>(WindowType::MergeWindow); }
    MergePanel* Panel() { return Merge()->mergePanel.get(); }
    void Open() {
        WindowManager::OpenWindow(WindowType::MergeWindow);
        Settle();
    }
    // Ids of the tiles a player sees, in order.
    std::vector<int> Listed() {
        // A tile can be in use and still switched off: choosing an item hides its tile but leaves
        // IsActive set. Both are tested, so that chosen items drop out of this list.
        std::vector<int> ids;
        for (auto& ref : Merge()->content->items)
            if (ref->IsActive && ref->gameObject()->activeSelf()) ids.push_back(ref->UniqueId);
        return ids;
    }
    // Leaves out the activeSelf test, so a chosen and therefore hidden tile is still found.
    // Returns null for an id without a tile, which Choose does not check.
    MergeEquipmentItem* TileOf(int uniqueId) {
        for (auto& ref : Merge()->content->items)
            if (ref->IsActive && ref->UniqueId == uniqueId) return ref.get();
        return nullptr;
    }
    std::vector<int> Locked() {
        std::vector<int> ids;
        for (auto& ref : Merge()->content->items)
            if (ref->IsActive && ref->IsLocked()) ids.push_back(ref->UniqueId);
        return ids;
    }
    // Whether a merge is offered is read from the look of the button, that is from the name of its
    // sprite.
    bool MergeLooksActive() { return Panel()->mergeButtonActive->button->GetComponent<engine::Image>()->sprite == "ButtonActive"; }
    void Choose(int uniqueId) {
        Tap(TileOf(uniqueId)->button.get());
        Settle();
    }
};

TEST_F(MergeWindowTest, ListsMergeableItemsAndLocksWhatCannotJoinTheChoice) {
    int g1 = Give(item::Gloves), g2 = Give(item::Gloves), g3 = Give(item::Gloves);
    int helmet = Give(item::Helmet);
    Give(item::RareHelmet);  // Rare without a successor
    Give(item::GiftA);       // likewise
    UnitInventoryEquipmentManager::EquipItem(kUnitA, g3, EquipmentType::Gloves);  // worn items merge too
    Open();
    // Sorted because the list has an order of its own; the expected ids rely on later items
    // getting higher ids.
    auto listed = Listed();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<int>{g1, g2, g3, helmet}));

    Choose(g1);
    EXPECT_EQ(MergeManager::currUniqueIds()[0], g1);
    EXPECT_FALSE(TileOf(g1)->gameObject()->activeSelf());
    // The other gloves stay free because they can still complete the three; the helmet cannot.
    EXPECT_EQ(Locked(), std::vector<int>{helmet});
    EXPECT_TRUE(Panel()->slotItems[0]->showableItem->IsShow());
    Tap(TileOf(helmet)->button.get());  // its lock takes the tap
    EXPECT_EQ(MergeManager::currUniqueIds()[1], 0);

    Choose(g2);
    // Two of three slots are filled, which is not yet enough.
    EXPECT_FALSE(MergeLooksActive());
    Choose(g3);
    EXPECT_TRUE(MergeLooksActive());
    // Tapping a filled slot takes its item out again, so the button goes dull and the tile returns
    // to the list.
    Tap(Panel()->slotItems[2].get());
    Settle();
    EXPECT_FALSE(MergeLooksActive());
    EXPECT_TRUE(TileOf(g3)->gameObject()->activeSelf());
    // Empties the remaining slots. Once nothing is chosen there is nothing to match, so the
    // helmet's lock goes as well and the four tiles are back.
    Tap(Panel()->slotItems[1].get());
    Tap(Panel()->slotItems[0].get());
    EXPECT_TRUE(Locked().empty());
    EXPECT_EQ(Listed().size(), 4u);
}

TEST_F(MergeWindowTest, AMergeOfThreeShowsThePopupInTheResultsColoursAndRefreshesTheList) {
    const int shoes[] = {Give(chain::Shoe), Give(chain::Shoe), Give(chain::Shoe)};
    Open();
    for (int id : shoes) Choose(id);
    Tap(Panel()->mergeButton.get());
    Settle();

    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::RewardItemWindow));
    auto* popup = WindowManager::GetWindow<RewardItemWindow>(WindowType::RewardItemWindow);
    EXPECT_EQ(popup->titleText->text, "Item61\n<color=#fdf01f><size=65%>Equipment</size></color>");
    // The popup takes the colours of the result, which is Uncommon, and not those of the Common
    // shoes that went in.
    const auto* colors = WindowViewManager::GetUnitRarityColor(RarityType::Uncommon);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(popup->bgImage->color, ToEngineColor(colors->Back));
    EXPECT_FLOAT_EQ(popup->glowImage->color.a, 0.4f);
    EXPECT_FLOAT_EQ(popup->patternImage->color.a, 0.1f);
    EXPECT_FALSE(popup->countText->enabled());

    const auto listed = Listed();
    // The three shoes are used up. Their result is listed because it has a successor of its own,
    // ShoeTop; a result without one would leave the list empty.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(InventoryManager::GetInventoryItemId(listed[0]), chain::ShoeUp);
    for (auto& slot : Panel()->slotItems) EXPECT_TRUE(slot->IsFree);
    Tap(popup->continueButton.get());
    Settle();
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::RewardItemWindow));
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::MergeWindow));
}

TEST_F(MergeWindowTest, ThePopupShowsMythicColoursWithoutARarityAndACountAboveOne) {
    // This item has no rarity to look colours up by, so the popup falls back to the Mythic ones. A
    // count of 3 also switches on the count text, which stays off for a single item.
    RewardItemWindow::OpenWindowData(item::Resource, 3);
    auto* popup = WindowManager::GetWindow<RewardItemWindow>(WindowType::RewardItemWindow);
    EXPECT_EQ(popup->bgImage->color, ToEngineColor(WindowViewManager::GetUnitRarityColor(RarityType::Mythic)->Back));
    EXPECT_TRUE(popup->countText->enabled());
    EXPECT_EQ(popup->countText->text, "x3");
    EXPECT_FLOAT_EQ(popup->item->transform()->localScale().x, 2.5f);
    WindowManager::CloseWindow(WindowType::RewardItemWindow);
    // Closing puts back the count text and the scale, 2.5 for this item against 3.5 at rest, so
    // the next opening does not inherit them.
    EXPECT_FALSE(popup->countText->enabled());
    EXPECT_FLOAT_EQ(popup->item->transform()->localScale().x, 3.5f);
}

// Three triples, two items of each at levels 0, 2 and 3: the store sorts a higher level
// first, so slot 0 keeps one levelled item and the other is refunded: 0, 150 and 300 gold.
TEST_F(MergeWindowTest, MergeAllShowsEveryResultAndOneSummedRefund) {
    for (auto [itemId, level] : {std::pair{item::Gloves, 0}, std::pair{item::Helmet, 2}, std::pair{chain::Shoe, 3}}) {
        Give(itemId, level);
        Give(itemId, level);
        Give(itemId);
    }
    Open();
    auto* mergeAllLook = Panel()->mergeAllButtonActive->button->GetComponent<engine::Image>();
    EXPECT_EQ(mergeAllLook->sprite, "ButtonActive");
    const int goldBefore = Stock::GetCount(StaticIds::Gold);
    Tap(Panel()->mergeAllButton.get());
    Settle();
    // The steps cost 50, 100 and 150, so an item at level 2 returns 150 and one at level 3 returns
    // 300. With nothing for the gloves that makes 450, measured as a difference from the gold held
    // before.
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold) - goldBefore, 450);

    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::RewardItemsWindow));
    auto* rewards = WindowManager::GetWindow<RewardItemsWindow>(WindowType::RewardItemsWindow);
    EXPECT_EQ(rewards->content->contentInventoryItems.size(), 3u);
    auto* strip = rewards->refaund.get();
    EXPECT_TRUE(strip->gameObject()->activeSelf());
    ASSERT_GE(strip->items.size(), 2u);
    EXPECT_TRUE(strip->items[0]->gameObject()->activeSelf());
    EXPECT_EQ(strip->items[0]->ItemId(), StaticIds::Gold);
    EXPECT_EQ(strip->items[0]->countText->text, "450");
    // The refunds are summed into a single gold tile instead of one for each merge.
    EXPECT_FALSE(strip->items[1]->gameObject()->activeSelf());
    // Each triple has become one item, so no three of a kind are left to merge.
    EXPECT_EQ(mergeAllLook->sprite, "ButtonInactive");

    // Nothing to give back: no strip.
    WindowManager::CloseWindow(WindowType::RewardItemsWindow);
    for (int i = 0; i < 3; ++i) Give(item::Gloves);
    // Called without the button, with three gloves at level 0. The window must still react, and
    // the strip left visible by the first round has to be switched off.
    MergeManager::MergeAll();
    EXPECT_FALSE(strip->gameObject()->activeSelf());
}

TEST_F(MergeWindowTest, TheRewardGridHasAtLeastThreeRowsAndScrollsElasticallyPastTwelve) {
    auto* rewards = WindowManager::GetWindow<RewardItemsWindow>(WindowType::RewardItemsWindow);
    auto* grid = rewards->content.get();
    // One row is a tile's height plus a spacing of 5.
    const float rowStep = grid->itemViewPrefab->rect().height + 5;
    // Four tiles fit in a row. 5 tiles need two rows but get the minimum of three, 12 fill three
    // exactly, and the 13th starts a fourth and turns on elastic scrolling.
    const struct {
        int tiles;
        int rows;
        engine::ScrollRect::MovementType movement;
    } cases[] = {{5, 3, engine::ScrollRect::MovementType::Clamped},
                 {12, 3, engine::ScrollRect::MovementType::Clamped},
                 {13, 4, engine::ScrollRect::MovementType::Elastic},
                 {14, 4, engine::ScrollRect::MovementType::Elastic}};
    // Grows from case to case, so the rounds add 5, 7, 1 and 1 helmets to the ids already held.
    std::vector<int> ids;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        while (static_cast<int>(ids.size()) < c.tiles) ids.push_back(Give(item::Helmet));
        // Opened again without closing in between, so height and movement have to be set anew on
        // each opening.
        RewardItemsWindow::OpenWindowData(ids);
        EXPECT_FLOAT_EQ(engine::RectOf(grid->gameObject())->sizeDelta().y, rowStep * static_cast<float>(c.rows));
        EXPECT_EQ(grid->scrollRect->movementType, c.movement);
        EXPECT_FALSE(rewards->refaund->gameObject()->activeSelf());  // bare ids carry no refund
    }
}

// The merge quest is current; its second name names the item the tutorial keeps free.
class MergeTutorialTest : public MergeWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void WriteData() override {
        MergeWindowTest::WriteData();
        // The test parameter becomes the quest's SecondName. The entity is stored under 5105,
        // while the quest itself goes by QuestId 105.
        assets_->Write("Data/Entities/Quest/5105.json",
                       EntityJson(5105, "Quest", "MergeQuest",
                                  std::string(R"([{"type":"QuestData","QuestId":105,"QuestEvents":{"FirstName":"Merge","SecondName":")") +
                                      GetParam() + R"(","UniqueName":"","EventName":"Merge"}}])"));
        // The first world holds this quest alone, so it is the current one once QuestManager is
        // initialized.
        assets_->Write("Data/Entities/Managers/Quests.json",
                       ManagerJson(R"({"type":"QuestManagerData","QuestsHolders":[{"WorldId":0,"Quests":[5105]}]})"));
    }
};

TEST_P(MergeTutorialTest, KeepsTheFirstThreeTilesOfItsItemAndEndsOnTheMerge) {
    // Has to run before the window opens, as the window finds out on opening whether the merge
    // quest is current.
    QuestManager::Initialization();
    ASSERT_EQ(QuestManager::GetCurrentQuestId(), 105);
    std::vector<int> gloves;
    for (int i = 0; i < 4; ++i) gloves.push_back(Give(item::Gloves));
    int helmet = Give(item::Helmet);
    Open();
    EXPECT_TRUE(Merge()->tutorialStatus);
    // "10" is the id of the gloves. The text "gloves" names no item, so the tutorial still runs
    // but locks nothing.
    const bool named = std::string(GetParam()) == "10";
    auto locked = Locked();
    std::sort(locked.begin(), locked.end());
    // Of the four gloves the first three stay free, so the fourth is locked together with the
    // helmet.
    const std::vector<int> expected = named ? std::vector<int>{gloves[3], helmet} : std::vector<int>{};
    EXPECT_EQ(locked, expected);
    EXPECT_TRUE(Panel()->punchSequence().IsActive());

    // The list is read again on each round, because the tile just chosen has left it; the first
    // entry is then the next pair of gloves.
    for (int i = 0; i < 3; ++i) Choose(Listed()[0]);
    // Before the choice the sequence was merely active; with three items in the slots it plays,
    // and the merge then ends it.
    EXPECT_TRUE(Panel()->punchSequence().IsPlaying());
    Tap(Panel()->mergeButton.get());
    Settle();
    EXPECT_FALSE(Merge()->tutorialStatus);
    EXPECT_FALSE(Panel()->punchSequence().IsActive());
    // Its hooks are gone: a reset no longer locks anything.
    MergeManager::OnResetMerge().Invoke();
    EXPECT_TRUE(Locked().empty());
}

// Runs the test once with an item id and once with a word that is not an id.
INSTANTIATE_TEST_SUITE_P(SecondNames, MergeTutorialTest, ::testing::Values("10", "gloves"));

}  // namespace
}  // namespace qel::test
