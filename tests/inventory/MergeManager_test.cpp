// Merge rules: slots, the result and its refund, gifts, merge-all, the hand-over to the
// wearer, weapon rarity-ups, and refusals that must change nothing.
#include "engine/Random.h"
#include "inventory/InventoryTestSupport.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/RewardItemsWindow.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using MM = MergeManager;
using IM = InventoryManager;
using UIE = UnitInventoryEquipmentManager;
using Lines = std::vector<std::string>;

class MergeTest : public InventoryTest {
protected:
    // Takes unique ids, not entity ids. The slots accept numbers that belong to no held item,
    // which the slot test uses.
    static void Fill(std::initializer_list<int> ids) {
        for (int id : ids) MM::AddToMerge(id);
    }
    static int Gold() { return Stock::GetCount(StaticIds::Gold); }
    // Everything a refused merge must leave alone.
    static std::string State() {
        // Each service writes its state out first, since Load would otherwise return the text of
        // an earlier save. The window counts are part of the result so that a reward window opened
        // by a refused merge shows up as a change.
        IM::Save();
        UIE::Save();
        MM::Save();
        return SaveLoadDataManager::Load(IM::kSaveKey) + SaveLoadDataManager::Load(UIE::kSaveKey) +
               SaveLoadDataManager::Load(MM::kSaveKey) + std::to_string(Gold()) +
               std::to_string(RewardItemWindow::openCount()) + std::to_string(RewardItemsWindow::openCount());
    }
};

TEST_F(MergeTest, SlotsFillInOrderIgnoreRepeatsAndResetWhenEmptied) {
    Listen();
    // The first 5 takes slot 0, the second is ignored without an event, 6 and 7 take slots 1 and
    // 2, and 8 finds no free slot.
    Fill({5, 5, 6, 7, 8});
    // Removing 6 empties slot 1 without moving the others, so 7 still reports slot 2 later. The 99
    // is in no slot and raises nothing. Taking out the last id raises OnResetMerge after its own
    // remove event.
    MM::RemoveFromMerge(6);
    MM::RemoveFromMerge(99);
    MM::RemoveFromMerge(5);
    MM::RemoveFromMerge(7);
    EXPECT_EQ(journal_.Lines(), (Lines{"OnAddToMerge 5 0", "OnAddToMerge 6 1", "OnAddToMerge 7 2",
                                       "OnRemoveFromMerge 6 1", "OnRemoveFromMerge 5 0", "OnRemoveFromMerge 7 2",
                                       "OnResetMerge"}));
    Fill({1, 2});
    // Closing the inventory window must leave the slots alone; opening the merge window empties
    // them.
    WindowManager::OnCloseWindow().Invoke(WindowType::InventoryWindow);
    EXPECT_EQ(MM::currUniqueIds()[0], 1);
    WindowManager::OnOpenWindow().Invoke(WindowType::MergeWindow);
    EXPECT_EQ(MM::currUniqueIds(), (std::array<int, 3>{0, 0, 0}));
}

// Shared by two suites: one puts the items into the slots, the other just holds them in the store.
struct CanMergeCase {
    const char* name;
    std::vector<int> items;  // entity ids into slots, in order
    bool canMerge;
};

class CanMergeTest : public MergeTest, public ::testing::WithParamInterface<CanMergeCase> {};

TEST_P(CanMergeTest, SlotZeroDecides) {
    // Give answers the unique id, which is what a slot takes.
    for (int itemId : GetParam().items) MM::AddToMerge(Give(itemId));
    EXPECT_EQ(MM::CanMerge(), GetParam().canMerge);
}

// The rows turn on slot 0. A Common helmet first allows a merge even with a Rare helmet and an
// Epic vest behind it, while the Rare helmet first refuses two Common ones. Uncommon gloves
// without a successor are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, CanMergeTest,
    ::testing::Values(CanMergeCase{"ThreeCommon", {item::Gloves, item::Gloves, item::Gloves}, true},
                      CanMergeCase{"AnyOtherTwo", {item::Helmet, item::RareHelmet, item::EpicVest}, true},
                      CanMergeCase{"TwoSlots", {item::Gloves, item::Gloves}, false},
                      CanMergeCase{"RareWithoutSuccessorFirst", {item::RareHelmet, item::Helmet, item::Helmet}, false},
                      CanMergeCase{"UncommonWithoutSuccessor", {item::GlovesUp, item::Gloves, item::Gloves}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class CanMergeAllTest : public MergeTest, public ::testing::WithParamInterface<CanMergeCase> {};

TEST_P(CanMergeAllTest, NeedsAMergeableEntityHeldThreeTimes) {
    // The slots stay empty here, so the answer comes from the held items alone.
    for (int itemId : GetParam().items) Give(itemId);
    EXPECT_EQ(MM::CanMergeAll(), GetParam().canMerge);
}

// NoEntityThrice holds four items but no more than two of one entity. The last row mixes helmets
// with rare ones, so the count has to go by entity and not by neighbouring items.
INSTANTIATE_TEST_SUITE_P(
    Rows, CanMergeAllTest,
    ::testing::Values(CanMergeCase{"Empty", {}, false},
                      CanMergeCase{"NoEntityThrice", {item::Gloves, item::Gloves, item::Helmet, item::Helmet}, false},
                      CanMergeCase{"OnlyRareWithoutSuccessorThrice",
                                   {item::RareHelmet, item::RareHelmet, item::RareHelmet, item::Gloves}, false},
                      CanMergeCase{"CommonThriceAmongOthers",
                                   {item::RareHelmet, item::Helmet, item::RareHelmet, item::Helmet, item::Helmet}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty refund means that no stock event is raised at all, not an event with a count of 0.
struct RefundCase {
    std::array<int, 3> levels;
    std::vector<Cost> refund;
};

class RefundTest : public MergeTest, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(RefundTest, PaysBackTheLevelsOfSlotsOneAndTwoAndKeepsSlotZerosLevel) {
    const auto& c = GetParam();
    std::vector<int> ids;
    // Ids are collected in slot order, so levels[0] belongs to slot 0.
    for (int level : c.levels) ids.push_back(Give(item::Helmet, level));
    Fill({ids[0], ids[1], ids[2]});
    Listen();
    MM::MergeOneItem();
    EXPECT_EQ(Gold(), c.refund.empty() ? 0 : c.refund[0].Count);
    auto lines = journal_.Lines();
    // Counts lines that begin with "Stock.", added or taken, so the refund for both items has to
    // arrive as one event.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("Stock.", 0) == 0; }),
              c.refund.empty() ? 0 : 1);
    ASSERT_EQ(IM::GetInventoryItems().size(), 1u);
    // The result keeps the level of slot 0 but takes its rarity from the new entity.
    EXPECT_EQ(IM::GetInventoryItems().begin()->second, (InventorySaveData{item::HelmetUp, c.levels[0], RarityType::Uncommon}));
}

// The amounts fit a price of 50 gold times the level number for each step. Level 2 gives 50 + 100
// = 150. Level 4 gives 500 and level 5 gives 750, together 1250. The levels 3 and 1 in slot 0 are
// not paid. Level 5 is above the Common maximum of 4 in this data and is still refunded in full.
INSTANTIATE_TEST_SUITE_P(Rows, RefundTest,
                         ::testing::Values(RefundCase{{3, 2, 0}, {Cost(StaticIds::Gold, 150)}},
                                           RefundCase{{1, 4, 5}, {Cost(StaticIds::Gold, 1250)}},
                                           RefundCase{{0, 0, 0}, {}}));

TEST_F(MergeTest, SingleMergeAddsHandsOverTakesPaysThenShowsTheResult) {
    int a = Give(item::Gloves, 2);
    int b = Give(item::Gloves, 1);
    int c = Give(item::Gloves, 0);
    UIE::GetInventoryEquipedItemsThree(kUnitB);
    // The worn item sits in slot 1, so the hand-over must look at the other slots and not just at
    // slot 0.
    UIE::EquipItem(kUnitB, b, EquipmentType::Gloves);
    // The open window decides the unit named in the merge event, here kUnitA, while the new item
    // still goes to the wearer, kUnitB.
    InventoryWindow::OpenWindowData(kUnitA);
    Fill({a, b, c});
    // Subscribed after the slots are filled, so their events stay out of the list. The list is
    // complete and has no "Player." line: the single-owner slots do not react to this kind of
    // merge.
    Listen();
    MM::MergeOneItem();
    // The three items took ids 1 to 3, so the result gets 4.
    int fresh = 4;
    // The hand-over runs inside the unit event, before its other listeners.
    EXPECT_EQ(journal_.Lines(),
              (Lines{Line("OnAdd", fresh, item::GlovesUp), "sound Equip 0.6", "sound Dequip 0.6",
                     Line("OnDequipedItem", kUnitB, b, item::Gloves), "OnEquipUpdate",
                     Line("OnEquipedItem", kUnitB, fresh, item::GlovesUp), "OnEquipUpdate",
                     Line("OnMergedOneItemDataUnit", kUnitA, fresh), Line("OnTake", a, item::Gloves),
                     Line("OnTake", b, item::Gloves), Line("OnTake", c, item::Gloves),
                     Line("Stock.Add", StaticIds::Gold, 50), "OnMergedUpdate"}));
    EXPECT_EQ(RewardItemWindow::shown().id, item::GlovesUp);
    EXPECT_EQ(RewardItemWindow::shown().count, 1);
    // Slot 0's level 2 passes to the result, which leaves level 1 of b and level 0 of c to be
    // paid: 50 gold.
    EXPECT_EQ(IM::GetInventoryItemLevel(fresh), 2);
    EXPECT_EQ(UIE::GetEquipedItem(kUnitB, InventoryEquipmentSlotType::Gloves), fresh);
    EXPECT_EQ(MM::currUniqueIds(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MergeTest, FirstMergesOfTheGiftEntityGiveEightyThenSeventyThenASeededUncommonOfItsType) {
    // Each call brings its own three items, because a merge consumes them, and reads the result
    // from the reward window.
    auto mergeGift = [] {
        Fill({Give(item::Gift), Give(item::Gift), Give(item::Gift)});
        MM::MergeOneItem();
        return RewardItemWindow::shown().id;
    };
    EXPECT_EQ(mergeGift(), item::GiftA);
    EXPECT_EQ(MM::save().MergeItems, (std::vector<int>{80}));
    // The second gift comes once 80 is in the saved list. With both used, the later merges below
    // leave that list unchanged.
    EXPECT_EQ(mergeGift(), item::GiftB);
    // The Uncommon gloves of the data, in load order: 11 then 70.
    EXPECT_EQ(MM::cacheMergeEquipments().at(EquipmentType::Gloves), (std::vector<int>{item::GlovesUp, item::GiftB}));
    std::vector<int> picks, replay;
    // The same seed must give the same six picks, so a merge may draw random numbers in a
    // repeatable way only.
    engine::Random::InitState(99);
    for (int i = 0; i < 6; ++i) picks.push_back(mergeGift());
    engine::Random::InitState(99);
    for (int i = 0; i < 6; ++i) replay.push_back(mergeGift());
    EXPECT_EQ(picks, replay);
    EXPECT_EQ(MM::save().MergeItems, (std::vector<int>{80, 70}));
    // The gifts are remembered by the save.
    MM::Save();
    // The record is loaded while the argument is built, before Restart resets the engine. No item
    // record is passed, so just the gifts are brought back.
    Restart({{MM::kSaveKey, SaveLoadDataManager::Load(MM::kSaveKey)}});
    EXPECT_EQ(MM::save().MergeItems, (std::vector<int>{80, 70}));
}

TEST_F(MergeTest, MergeAllAddsEveryResultBeforeTakingAnyAndLeavesTheRest) {
    Stock::Add(StaticIds::Gold, 0, AnalResType::None);
    std::vector<int> gloves, helmets;
    // The level 2 item is second in its group and is therefore refunded, 150 gold.
    for (int i = 0; i < 5; ++i) gloves.push_back(Give(item::Gloves, i == 1 ? 2 : 0));
    for (int i = 0; i < 6; ++i) helmets.push_back(Give(item::Helmet));
    // Three of one entity, but Rare and without a successor, so merge-all must pass them over.
    Give(item::RareHelmet);
    Give(item::RareHelmet);
    Give(item::RareHelmet);
    EXPECT_TRUE(MM::CanMergeAll());
    Listen();
    MM::MergeAll();
    // Results 15 (gloves), 16 and 17 (helmets): all added, then all consumed.
    // The single-owner slots (filled by the first gloves and helmet) follow each result.
    Lines want = {Line("OnAdd", 15, item::GlovesUp),
                  Line("Player.OnDequipedItem", gloves[0], item::Gloves),
                  "Player.OnEquipUpdate",
                  Line("Player.OnEquipedItem", 15, item::GlovesUp),
                  "Player.OnEquipUpdate",
                  Line("OnMergedOneItemData", 15),
                  Line("OnAdd", 16, item::HelmetUp),
                  Line("Player.OnDequipedItem", helmets[0], item::Helmet),
                  "Player.OnEquipUpdate",
                  Line("Player.OnEquipedItem", 16, item::HelmetUp),
                  "Player.OnEquipUpdate",
                  Line("OnMergedOneItemData", 16),
                  Line("OnAdd", 17, item::HelmetUp),
                  Line("OnMergedOneItemData", 17)};
    // Groups form in the order the items were given: gloves 0 to 2, then helmets 0 to 2 and 3 to
    // 5. Gloves 3 and 4 are left over.
    for (int i : {0, 1, 2}) want.push_back(Line("OnTake", gloves[i], item::Gloves));
    // The refund follows its own group. The helmets are all level 0, so no stock line follows
    // them.
    want.push_back(Line("Stock.Add", StaticIds::Gold, 150));
    for (int i : {0, 1, 2}) want.push_back(Line("OnTake", helmets[i], item::Helmet));
    for (int i : {3, 4, 5}) want.push_back(Line("OnTake", helmets[i], item::Helmet));
    want.push_back("OnMergedUpdate");
    auto lines = journal_.Lines();
    // Sounds are taken out because this test checks the order of the events.
    std::erase_if(lines, [](const std::string& l) { return l.rfind("sound", 0) == 0; });
    EXPECT_EQ(lines, want);
    EXPECT_EQ(RewardItemsWindow::shown().size(), 3u);
    EXPECT_EQ(IM::GetInventoryItems().size(), 2u + 3u + 3u);  // two gloves, three rare helmets, three results
    // The leftovers are two gloves, one upgraded pair, two upgraded helmets and three rare ones,
    // none of which can be merged.
    EXPECT_FALSE(MM::CanMergeAll());
}

TEST_F(MergeTest, MergeAllEmptiesTheSlotsAndBoostsOfConsumedWornItems) {
    std::vector<int> helmets;
    for (int i = 0; i < 3; ++i) helmets.push_back(Give(item::Helmet));
    // Worn by a unit and not in the first place of its group. Merge-all empties the unit's slot,
    // where a single merge would put the result into it.
    UIE::EquipItem(kUnitA, helmets[1], EquipmentType::Head);
    MM::MergeAll();
    EXPECT_EQ(UIE::GetEquipedItem(kUnitA, InventoryEquipmentSlotType::Head), 0);
    EXPECT_TRUE(UnitEquipmentBoosts::GetAllBoosts(kUnitA).empty());
}

TEST_F(MergeTest, RefusedResultsConsumeNothing) {
    struct Row {
        const char* name;
        int first;  // the entity in slot 0
    };
    // A result that is not equipment; a weapon, whose successor shares the weapon type of the
    // consumed weapon, so the store refuses it while that weapon is still held.
    Listen();
    // No Uncommon boots in the data: the random rule has nothing to give.
    for (auto row : {Row{"NotEquipment", item::BadGloves}, Row{"Weapon", item::Pistol},
                     Row{"NoUncommonOfType", item::BareBoots}}) {
        SCOPED_TRACE(row.name);
        // Each row needs empty slots, since an id added while the three are taken is ignored.
        MM::Cleanup();
        // Slots 1 and 2 carry levels 2 and 1, so a refund paid by mistake would change the gold
        // part of the state.
        Fill({Give(row.first), Give(item::Gloves, 2), Give(item::Gloves, 1)});
        auto before = State();
        // The journal has been listening since before the loop, so the lines of giving and filling
        // are dropped here.
        journal_.Clear();
        engine::LogCapture log;
        MM::MergeOneItem();
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(journal_.Lines().empty());
        // The message shows that the merge was tried and its result refused, and did not merely
        // stop for lack of filled slots.
        EXPECT_TRUE(log.Contains("MergeManager.Merge => new item not added, nothing merged."));
    }
}

// The gift entity's first gift is not equipment here.
class BrokenGiftTest : public MergeTest {
protected:
    void WriteData() override {
        // The base data is written first, then one file is replaced. In the other order the
        // working gift would come back.
        MergeTest::WriteData();
        assets_->Write("Data/Entities/Equipment/80.json", EntityJson(item::GiftA, "Resource", "NotAnItem"));
    }
};

TEST_F(BrokenGiftTest, ARefusedGiftIsNotUsedUp) {
    Fill({Give(item::Gift), Give(item::Gift), Give(item::Gift)});
    auto before = State();
    // Gift 80 is refused by the store, so it must not be noted as used.
    MM::MergeOneItem();
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(MM::save().MergeItems.empty());

    MM::MergeAll();  // the first result takes the broken gift and is refused; nothing else is there
    EXPECT_EQ(State(), before);
    for (int i = 0; i < 3; ++i) Give(item::Gift);
    MM::MergeAll();  // two results: the first refused (gift 80), the second given gift 70
    // The second result moves on to 70 although 80 was refused, and the saved list gets just the
    // gift that was really handed out.
    EXPECT_EQ(MM::save().MergeItems, (std::vector<int>{70}));
    // The three items of the refused group stay, and the other three become one.
    EXPECT_EQ(IM::GetInventoryItems().size(), 3u + 1u);
}

TEST_F(MergeTest, MergeAllSkipsARefusedResultAndGoesOnWithTheOthers) {
    // Given first, so the refused group comes before the one that works.
    for (int i = 0; i < 3; ++i) Give(item::BadGloves);
    std::vector<int> helmets;
    for (int i = 0; i < 3; ++i) helmets.push_back(Give(item::Helmet, 1));
    MM::MergeAll();
    EXPECT_EQ(IM::GetInventoryItems().size(), 3u + 1u);
    for (const auto& [id, it] : IM::GetInventoryItems()) EXPECT_NE(it.Id, item::Helmet);
    // Two of the three helmets are refunded at level 1, 50 gold apiece. The level of the first
    // goes to the result.
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 100);
    ASSERT_EQ(RewardItemsWindow::shown().size(), 1u);
    EXPECT_EQ(RewardItemsWindow::shown()[0].NewItemId, item::HelmetUp);
}

TEST_F(MergeTest, MergeAllOfTheGiftEntityUsesUpGiftsInTurn) {
    // Six items make two results in one run, so the second has to see that the first gift is
    // already taken.
    for (int i = 0; i < 6; ++i) Give(item::Gift);
    MM::MergeAll();
    ASSERT_EQ(RewardItemsWindow::shown().size(), 2u);
    EXPECT_EQ(RewardItemsWindow::shown()[0].NewItemId, item::GiftA);
    EXPECT_EQ(RewardItemsWindow::shown()[1].NewItemId, item::GiftB);
}

TEST_F(MergeTest, WeaponRarityUpKeepsLevelAndTheSingleOwnerSlotFollows) {
    int pistol = Give(item::Pistol, 5);
    // The first weapon to arrive fills the single-owner slot without a call to equip it.
    ASSERT_EQ(InventoryEquipmentManager::GetEquipedItem(InventoryEquipmentSlotType::Weapon), pistol);
    Listen();
    // The old weapon goes before the new one is added, the reverse of a normal merge, because the
    // store refuses a second weapon of the same type. That is why OnTake leads the list below. The
    // dequip event then carries item id 0, as the pistol is no longer held.
    int fresh = MM::MergeWeapon(pistol, item::PistolUp, 5);
    ASSERT_NE(fresh, 0);
    EXPECT_NE(fresh, pistol);
    EXPECT_EQ(IM::GetInventoryItemLevel(fresh), 5);
    EXPECT_EQ(IM::GetInventoryItem(pistol), nullptr);
    EXPECT_EQ(InventoryEquipmentManager::GetEquipedItem(InventoryEquipmentSlotType::Weapon), fresh);
    auto lines = journal_.Lines();
    std::erase_if(lines, [](const std::string& l) { return l.rfind("sound", 0) == 0; });
    EXPECT_EQ(lines, (Lines{Line("OnTake", pistol, item::Pistol), Line("OnAdd", fresh, item::PistolUp),
                            Line("Player.OnDequipedItem", pistol, 0), "Player.OnEquipUpdate",
                            Line("Player.OnEquipedItem", fresh, item::PistolUp), "Player.OnEquipUpdate",
                            Line("OnMergedOneItemData", fresh), "OnMergedUpdate"}));
}

TEST_F(MergeTest, WeaponRarityUpToARefusedSuccessorChangesNothing) {
    // A shotgun and a pistol have different weapon types, so both can be held at once.
    int shotgun = Give(item::BadWeapon, 3);
    int pistol = Give(item::Pistol);
    auto before = State();
    Listen();
    // An answer of 0 means refused. The first call fails because the successor is not equipment.
    EXPECT_EQ(MM::MergeWeapon(shotgun, item::Resource, 3), 0);
    EXPECT_EQ(MM::MergeWeapon(pistol, item::BadWeapon, 0), 0) << "that weapon is held already";
    // The old weapons must still be held with their levels, and the empty journal shows that no
    // take was raised and then undone.
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(journal_.Lines().empty());
}

}  // namespace
}  // namespace qel::test
