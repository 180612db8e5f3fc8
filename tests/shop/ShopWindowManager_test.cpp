// The shop's rules: its record, visibility, quest scales, counts and every purchase flow,
// on a small shop and a three-quest chain.
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "inventory/InventoryManager.h"
#include "shop/ShopWindowManager.h"
#include "tests/shop/ShopTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// SetUp's JSON writes these ids as plain numbers: 1016 is the gem, 25 gold, 7 wood and 180 the
// trophy. If a constant changes, the JSON must change with it, or the wallet checks below look at
// the wrong entry.
constexpr int kGem = StaticIds::Gem, kGold = StaticIds::Gold, kWood = StaticIds::Wood;
constexpr int kTrophy = StaticIds::TrophyGreen;

// Builds an item the shop file does not list, for calls that take the item's data directly. Fields
// a test does not set keep their defaults, so a rule under test is not mixed with others.
ShopWindowTabItemData Item(const std::string& productId) {
    ShopWindowTabItemData d;
    d.ProductId = productId;
    return d;
}

// Each test starts from the shop written here, with quest 11 current and nothing completed. The
// data must be written before StartShop, because the caches are built from it.
class ShopManagerTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The items are picked so that each rule has one to act on. gold_a and gold_b share a
        // section type and both ask for the double bonus, gold_pack sells once, trophy waits for a
        // wallet entry and free_wood waits for quest 12. The default scales are 1.5 for quest 11
        // and 1.0 for quest 12.
        WriteShop(R"([{"Name":"Page","TabDatas":[
            {"Name":"Gold","TabType":"CoinPacks","TabItemDatas":[
                {"ProductId":"gold_a","Type":"Cost","Id":25,"Count":100,"NeedBonusX2":true,"Cost":{"ResourceType":1016,"Count":10}},
                {"ProductId":"gold_b","Type":"Cost","Id":25,"Count":300,"NeedBonusX2":true,"Cost":{"ResourceType":1016,"Count":20}},
                {"ProductId":"gold_pack","Type":"BigCost","Id":25,"Count":1,"OnlyOnePurchase":true,
                 "PackIdCount":[{"Key":25,"Value":50}],"Cost":{"ResourceType":1016,"Count":5}}]},
            {"Name":"Trophies","TabType":"Trophy","TabItemDatas":[
                {"ProductId":"trophy","Type":"Cost","Id":180,"Count":1,"OpenByContains":true,"Cost":{"ResourceType":25,"Count":1}}]},
            {"Name":"Free","TabType":"Resources","TabItemDatas":[
                {"ProductId":"free_wood","Type":"Free","Id":7,"Count":3,"OpenByQuestComplete":12}]}]}])",
                  R"([{"Key":11,"Value":1.5},{"Key":12,"Value":1.0}])");
        // No section sells id 301. It exists for the pack in the equipment test, and the component
        // is what makes it a piece of equipment.
        WriteEntity(301, "Equipment", R"([{"type":"EquipmentTypeComponent","Type":"Gloves"}])");
        StartShop();
        // Raising the save event now writes the shop's record under "ShopWindowSave". The purchase
        // tests look for that key to tell whether a save took place.
        ApplicationLoader::SaveEvent().Add(&SaveShop);
    }
    static void SaveShop() { ShopWindowManager::Save(); }
    // Works only for product ids listed in SetUp, since the lookup's result is dereferenced
    // directly.
    static const ShopWindowTabItemData& Data(const std::string& productId) {
        return *ShopWindowManager::FindTabItemData(productId);
    }
};

TEST_F(ShopManagerTest, FirstRecordHoldsTheFourFreeEntriesInOrderAndRoundTripsUnderItsKey) {
    const auto& save = ShopWindowManager::GetSave();
    ASSERT_EQ(save.ShopFreeDailyRewards.size(), 4u);
    // The order matters as well as the contents: index 2 must be wood for the value set below to
    // be found again under kWood.
    const int order[] = {kGem, kGold, kWood, StaticIds::Crystal};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(save.ShopFreeDailyRewards[static_cast<std::size_t>(i)].Key, order[i]);
        EXPECT_EQ(save.ShopFreeDailyRewards[static_cast<std::size_t>(i)].Value, 0);
    }
    auto& live = ShopWindowManager::GetSave();
    live.ShopFreeDailyRewards[2].Value = 3;
    // "b" is bought twice on purpose. The record keeps one entry per product, in the order of
    // first purchase, so the list read back is b, a.
    ShopWindowManager::OnlyOnePurchase("b");
    ShopWindowManager::OnlyOnePurchase("a");
    ShopWindowManager::OnlyOnePurchase("b");
    ShopWindowManager::FirstX2BonusPurchase(ShopWindowTabType::CoinPacks);
    ShopWindowManager::PurchaseNoAds();
    ShopWindowManager::Save();
    ASSERT_TRUE(SaveLoadDataManager::Contains("ShopWindowSave"));

    // Replaces the live record with a default one first, so that the values checked afterwards can
    // only have come from the stored copy.
    ShopWindowManager::CreateDefaultSave();
    ShopWindowManager::LoadSave();
    const auto& back = ShopWindowManager::GetSave();
    EXPECT_EQ(back.ShopFreeDailyRewards[2].Key, kWood);
    EXPECT_EQ(back.ShopFreeDailyRewards[2].Value, 3);
    EXPECT_EQ(back.OnlyOnePurchases, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(back.FirstX2BonusPurchases, std::vector<ShopWindowTabType>{ShopWindowTabType::CoinPacks});
    EXPECT_TRUE(back.NoAds);

    // The refresh sets the daily counts back: wood goes from the loaded 3 to 0.
    ShopWindowManager::OnRefreshTime();
    EXPECT_EQ(ShopWindowManager::GetWatchCountFreeDailyReward(kWood), 0);
}

// One case for CheckVisible: the item's rule fields, the state of the player, and the answer
// expected. An empty openIf or closeIf means the item does not have that rule.
struct VisibilityRow {
    const char* name;
    bool openByContains;
    int openByQuest;  // 0, or 11 (complete) / 12 (not complete)
    bool onlyOnce;
    const char* openIf;
    const char* closeIf;
    // Product ids recorded as bought before the check. The item under test is called "item", so
    // that id stands for the item itself and any other for a different product.
    std::vector<std::string> bought;
    bool walletHasId;
    // Three answers are possible: shown, hidden, or no value when no rule decided. A plain bool
    // would lose the difference between "hidden" and "nothing to say".
    std::optional<bool> expected;
};

// Built on the manager fixture, so each row gets its own fresh shop, and purchases recorded by one
// row do not reach the next.
class ShopVisibilityTest : public ShopManagerTest, public ::testing::WithParamInterface<VisibilityRow> {};

TEST_P(ShopVisibilityTest, FollowsTheRulesInOrder) {
    const auto& row = GetParam();
    CompleteCurrentQuest();  // quest 11 done, 12 not
    // Adding 0 creates a wallet entry without any amount. That is enough for the contains rule,
    // which asks whether the entry exists and not how much it holds.
    if (row.walletHasId) Stock::Add(kTrophy, 0, AnalResType::None);
    for (const auto& p : row.bought) ShopWindowManager::OnlyOnePurchase(p);
    auto data = Item("item");
    data.Id = kTrophy;
    data.OpenByContains = row.openByContains;
    data.OpenByQuestComplete = row.openByQuest;
    data.OnlyOnePurchase = row.onlyOnce;
    data.OpenIfProductPurchase = row.openIf;
    data.CloseIfProductPurchase = row.closeIf;
    // The row's name goes into the failure message because the generated test name carries only an
    // index.
    EXPECT_EQ(ShopWindowManager::CheckVisible(data), row.expected) << row.name;
}

// The rows pin down which rule wins. Contains and quest must both hold when both are set. An
// open-if product then replaces their answer: quest 12 is not done and hides the item, but owning
// "p" shows it again. A close-if product only hides when bought, and a once-only item already
// bought stays hidden even if open-if would show it. The tests are named by index because gtest
// does not accept the spaces and punctuation of the row names.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShopVisibilityTest,
    ::testing::Values(
        VisibilityRow{"no rule leaves it", false, 0, false, "", "", {}, false, std::nullopt},
        VisibilityRow{"contains: absent", true, 0, false, "", "", {}, false, false},
        VisibilityRow{"contains: an entry of 0 counts", true, 0, false, "", "", {}, true, true},
        VisibilityRow{"quest done", false, 11, false, "", "", {}, false, true},
        VisibilityRow{"quest not done", false, 12, false, "", "", {}, false, false},
        VisibilityRow{"contains and quest, quest missing", true, 12, false, "", "", {}, true, false},
        VisibilityRow{"contains and quest, both", true, 11, false, "", "", {}, true, true},
        VisibilityRow{"once-only, bought", false, 0, true, "", "", {"item"}, false, false},
        VisibilityRow{"once-only, not bought", false, 0, true, "", "", {"other"}, false, std::nullopt},
        VisibilityRow{"open-if bought shows what the quest hid", false, 12, false, "p", "", {"p"}, false, true},
        VisibilityRow{"open-if not bought hides", false, 11, false, "p", "", {}, false, false},
        VisibilityRow{"close-if bought hides", false, 11, false, "", "p", {"p"}, false, false},
        VisibilityRow{"close-if not bought leaves the quest's answer", false, 11, false, "", "p", {}, false, true},
        VisibilityRow{"once-only bought wins over open-if", false, 0, true, "p", "", {"item", "p"}, false, false}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ShopManagerTest, QuestScaleIsTheLastCompletedEntryInValueOrderElseTheSmallest) {
    OrderedMap<int, float> table{{kQuest1, 1.5f}, {kQuest2, 1.0f}};
    // No quest is completed yet, so neither entry qualifies and the smaller value, 1.0, is used
    // rather than the first one listed.
    EXPECT_FLOAT_EQ(ShopWindowManager::GetScale(std::optional(table)), 1.0f);
    EXPECT_FLOAT_EQ(ShopWindowManager::GetScale(std::nullopt), 1.0f);  // the default table, same values
    CompleteCurrentQuest();
    // Quest 11 is now completed and its 1.5 is taken, although 1.0 is still the smallest value in
    // the table.
    EXPECT_FLOAT_EQ(ShopWindowManager::GetScale(std::optional(table)), 1.5f);
    // An empty table has no smallest value either. The result is 0 and not 1, so an item scaled by
    // it would come to a count of 0.
    EXPECT_FLOAT_EQ(ShopWindowManager::GetScale(std::optional(OrderedMap<int, float>{})), 0.0f);
    // A completed entry of 0 falls back to the smallest.
    EXPECT_FLOAT_EQ(ShopWindowManager::GetScale(std::optional(OrderedMap<int, float>{{kQuest1, 0}, {kQuest3, 2}})), 0.0f);
    // The entries are deliberately out of order. Quests 13 and 12, with 3 and 2, are not completed
    // and are passed over, which leaves 0.5 for quest 11.
    EXPECT_FLOAT_EQ(ShopWindowManager::GetScale(std::optional(OrderedMap<int, float>{{kQuest3, 3}, {kQuest1, 0.5f}, {kQuest2, 2}})),
                    0.5f);
}

// Free counts round to the nearest whole number with halves going to the even one, while cost
// counts round up. At scale 1, 2.5 becomes 2 free but 3 for cost, and 3.5 becomes 4 either way.
// With 3 at scale 0.5 the product is 1.5, which gives 2 in both.
TEST_F(ShopManagerTest, CountsRoundFreeHalvesToEvenCostUpAndLeaveGemsUnscaled) {
    const struct {
        float count, scale;
        int free, cost;
    } rows[] = {{2.5f, 1, 2, 3}, {3.5f, 1, 4, 4}, {10, 1.5f, 15, 15}, {3, 0.5f, 2, 2}, {7, 0, 0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(ShopWindowManager::FreeCount(r.count, r.scale), r.free) << r.count << " x " << r.scale;
        EXPECT_EQ(ShopWindowManager::CostCount(r.count, r.scale), r.cost) << r.count << " x " << r.scale;
    }
    // Both resources start at 100 with a scale of 1.5. Gold becomes 150 and gems stay at 100, so
    // the exception for gems is made per entry and not for the whole pack.
    OrderedMap<int, int> pack{{kGem, 100}, {kGold, 100}};
    ShopWindowManager::PurchaseBig(&pack, 1.5f, true);
    EXPECT_EQ(Stock::GetCount(kGem), 100);
    EXPECT_EQ(Stock::GetCount(kGold), 150);
}

TEST_F(ShopManagerTest, IconCountsFollowTheCount) {
    // Each pair is a count and the icons it yields. The number of icons does not grow one for one:
    // 9, 10, 899 and 900 all give nine, while 2099 and 2100 both give twenty. A count of 0 gives
    // no icon.
    const std::pair<int, int> rows[] = {{9, 9}, {10, 9}, {899, 9}, {900, 9}, {2099, 20}, {2100, 20}, {0, 0}};
    for (const auto& [count, icons] : rows) EXPECT_EQ(ShopWindowManager::IconCount(count), icons) << count;
}

TEST_F(ShopManagerTest, UnaffordableAtConfirmGrantsRecordsSavesAndSendsNothing) {
    // Four gems are one short of the cheaper item: gold_pack costs 5 and gold_a costs 10.
    Stock::Add(kGem, 4, AnalResType::None);
    const int saves = static_cast<int>(ApplicationLoader::SaveEvent().Count());
    // Makes sure something listens to the save event. Without a listener the missing key checked
    // below would prove nothing.
    ASSERT_GT(saves, 0);
    EXPECT_FALSE(ShopWindowManager::ConfirmCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_a"), 100, "ShopWindow"));
    EXPECT_FALSE(ShopWindowManager::ConfirmBigCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_pack"), 5, 1,
                                                          false, "ShopWindow"));
    EXPECT_EQ(Stock::GetCount(kGold), 0);
    EXPECT_EQ(Stock::GetCount(kGem), 4);
    EXPECT_FALSE(ShopWindowManager::AlreadyPurchase("gold_pack"));
    // A refused purchase must leave the double bonus unspent, or the player would lose it without
    // getting anything.
    EXPECT_FALSE(ShopWindowManager::AlreadyGetX2Bonus(ShopWindowTabType::CoinPacks));
    EXPECT_FALSE(SaveLoadDataManager::Contains("ShopWindowSave"));
    EXPECT_EQ(ShopEvents(), 0);
}

TEST_F(ShopManagerTest, CostPurchasePaysDoublesOncePerSectionTypeSavesAndSendsItsLine) {
    Stock::Add(kGem, 100, AnalResType::None);
    std::vector<std::string> succeeded;
    // Collects the product ids in the order they are reported, so both a missing and a repeated
    // report would show up in the final comparison.
    ShopWindowManager::OnPurchaseSuccess().Add(this, [&](const std::string& id) { succeeded.push_back(id); });
    // The count passed in is the amount before the bonus. The first purchase in a CoinPacks
    // section turns 100 into 200 gold, while the price stays at 10 gems.
    ASSERT_TRUE(ShopWindowManager::ConfirmCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_a"), 100, "ShopWindow"));
    EXPECT_EQ(Stock::GetCount(kGold), 200);
    EXPECT_EQ(Stock::GetCount(kGem), 90);
    EXPECT_TRUE(SaveLoadDataManager::Contains("ShopWindowSave"));
    // The parts after the prefix are Game for a purchase paid from the wallet, the place it was
    // made, the product id, and quest 11, where the chain starts.
    EXPECT_EQ(LastShopEvent(), "ShopPurchase:Game:ShopWindow:gold_a:11");
    // The bonus belongs to the section type: the other item of it no longer doubles.
    ASSERT_TRUE(ShopWindowManager::ConfirmCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_b"), 300, "ShopWindow"));
    // 200 from the first purchase plus a plain 300. Had the bonus been kept per item, this would
    // be 800.
    EXPECT_EQ(Stock::GetCount(kGold), 500);
    EXPECT_EQ(succeeded, (std::vector<std::string>{"gold_a", "gold_b"}));
    EXPECT_EQ(ShopEvents(), 2);
}

TEST_F(ShopManagerTest, APackUsesTheBonusUpWithoutDoublingAndSellsOnlyOnce) {
    Stock::Add(kGem, 100, AnalResType::None);
    // The price of 5 and the count of 1 are passed next to the item's data. The contents come from
    // PackIdCount, so one pack gives 50 gold.
    ASSERT_TRUE(ShopWindowManager::ConfirmBigCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_pack"), 5, 1, false,
                                                         "ShopWindow"));
    EXPECT_EQ(Stock::GetCount(kGold), 50);
    EXPECT_EQ(Stock::GetCount(kGem), 95);
    // The pack does not ask for NeedBonusX2 and is not doubled, yet buying it still spends the
    // bonus of its section type. That is why gold_a adds only 100 below and the total is 150.
    EXPECT_TRUE(ShopWindowManager::AlreadyGetX2Bonus(ShopWindowTabType::CoinPacks));
    EXPECT_TRUE(ShopWindowManager::AlreadyPurchase("gold_pack"));
    EXPECT_EQ(LastShopEvent(), "ShopPurchase:Game:ShopWindow:gold_pack:11");
    ASSERT_TRUE(ShopWindowManager::ConfirmCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_a"), 100, "ShopWindow"));
    EXPECT_EQ(Stock::GetCount(kGold), 150);  // not doubled
    // A once-only pack confirmed a second time sells nothing.
    EXPECT_FALSE(ShopWindowManager::ConfirmBigCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_pack"), 5, 1, false,
                                                          "ShopWindow"));
    // 100 less 5 for the pack and 10 for gold_a. The refused second pack took no gems.
    EXPECT_EQ(Stock::GetCount(kGem), 85);
}

TEST_F(ShopManagerTest, ACountOfZeroOrLessIsRefusedBeforePayment) {
    // The wallet could pay for either item, so the count of 0 alone must cause the refusal.
    Stock::Add(kGem, 100, AnalResType::None);
    EXPECT_FALSE(ShopWindowManager::ConfirmCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_a"), 0, "ShopWindow"));
    EXPECT_FALSE(ShopWindowManager::ConfirmBigCostPurchase(ShopWindowTabType::CoinPacks, Data("gold_pack"), 5, 0, false,
                                                          "ShopWindow"));
    EXPECT_EQ(Stock::GetCount(kGem), 100);
    EXPECT_EQ(ShopEvents(), 0);
}

TEST_F(ShopManagerTest, AStoreSuccessIsDeliveredOnceWithoutTheWindowAndRealItemsSayReal) {
    // This item is in no shop section: delivery works from the data it is handed and does not look
    // the product up.
    auto gems = Item("gems");
    gems.Id = kGem;
    gems.Count = 80;
    gems.OnlyOnePurchase = true;
    gems.AndroidProductId = "qel.gems";
    // The store has already taken the money, so nothing is paid from the wallet here. The
    // once-only mark set by this call is what makes the second one return false and keeps the gems
    // at 80 instead of 160.
    ASSERT_TRUE(ShopWindowManager::DeliverPricePurchase(ShopWindowTabType::GemPacks, gems, "ShopWindow"));
    EXPECT_FALSE(ShopWindowManager::DeliverPricePurchase(ShopWindowTabType::GemPacks, gems, "ShopWindow"));
    EXPECT_EQ(Stock::GetCount(kGem), 80);
    // A real-money line names the store's product id, "qel.gems", and not the shop's own id,
    // "gems".
    EXPECT_EQ(LastShopEvent(), "ShopPurchase:Real:ShopWindow:qel.gems:11");
    EXPECT_TRUE(SaveLoadDataManager::Contains("ShopWindowSave"));

    auto noAds = Item("noads");
    noAds.AdditionalPurchaseId = {{AdditionalPurchaseType::NoAds, 1}};
    noAds.PackIdCount = {{kWood, 4}};
    // The count multiplies the pack: 2 times 4 wood gives 8. The additional effect is applied by
    // the same call, which is why NoAds is set as well.
    ASSERT_TRUE(ShopWindowManager::DeliverBigPricePurchase(ShopWindowTabType::NoAds, noAds, 2, false, "ShopWindow"));
    EXPECT_TRUE(ShopWindowManager::GetSave().NoAds);
    EXPECT_EQ(Stock::GetCount(kWood), 8);
}

TEST_F(ShopManagerTest, FreeTakesCountOnlyListedResources) {
    // Wood is one of the four free entries of the record, so the take is granted and counted. The
    // trophy has no entry there, and refusing it must also leave the wallet unchanged.
    EXPECT_TRUE(ShopWindowManager::PurchaseFree(kWood, 3));
    EXPECT_FALSE(ShopWindowManager::PurchaseFree(kTrophy, 3));
    EXPECT_EQ(Stock::GetCount(kWood), 3);
    EXPECT_EQ(Stock::GetCount(kTrophy), 0);
    EXPECT_TRUE(ShopWindowManager::IsTakeFreeDailyReward(kWood));
    EXPECT_EQ(ShopEvents(), 0);  // free takes send nothing and wait for the next save
    EXPECT_FALSE(SaveLoadDataManager::Contains("ShopWindowSave"));
}

TEST_F(ShopManagerTest, AdditionalEffectsAndTheirRefresh) {
    int updates = 0;
    ShopWindowManager::OnPurchaseUpdate().Add(this, [&] { ++updates; });
    // None changes nothing and raises no update, even with a count of 5.
    ShopWindowManager::PurchaseAdditional(AdditionalPurchaseType::None, 5);
    EXPECT_EQ(updates, 0);
    // For NoAds the type alone decides: a count of 0 still sets the flag, and listeners are told
    // once.
    ShopWindowManager::PurchaseAdditional(AdditionalPurchaseType::NoAds, 0);
    EXPECT_TRUE(ShopWindowManager::GetSave().NoAds);
    EXPECT_EQ(updates, 1);
}

TEST_F(ShopManagerTest, DiscountsNeverGoNegativeAndTheOldPriceNeedsASensiblePercent) {
    // Each pair is a percent and the cost left of 100. Percents past either end act like the
    // nearest end: 150 leaves 0 and -20 leaves the full 100.
    const std::pair<int, int> costs[] = {{0, 100}, {30, 70}, {33, 67}, {100, 0}, {150, 0}, {-20, 100}};
    for (const auto& [p, cost] : costs) EXPECT_EQ(ShopWindowManager::DiscountCost(100, p), cost) << p;
    // No old price exists for these percents: 0 is no discount, 100 would mean dividing by zero,
    // and 120 would give a negative price.
    EXPECT_FALSE(ShopWindowManager::OldPrice(4.99, 0));
    EXPECT_FALSE(ShopWindowManager::OldPrice(4.99, 100));
    EXPECT_FALSE(ShopWindowManager::OldPrice(4.99, 120));
    ASSERT_TRUE(ShopWindowManager::OldPrice(4.99, 50));
    // The old price is the price divided by the share still paid, plus one hundredth: 4.99 / 0.5
    // is 9.98 and becomes 9.99, and 7.0 / 0.7 is 10 and becomes 10.01.
    EXPECT_NEAR(*ShopWindowManager::OldPrice(4.99, 50), 9.99, 1e-9);
    EXPECT_NEAR(*ShopWindowManager::OldPrice(7.0, 30), 10.01, 1e-9);
}

TEST_F(ShopManagerTest, NoticesForWalletEntriesAndQuestsAndTheTabsSellingAnId) {
    // These lists hold what locked items still wait for: the trophy's wallet entry and quest 12
    // for free_wood.
    EXPECT_EQ(ShopWindowManager::OpenByContainsInform(), std::vector<int>{kTrophy});
    EXPECT_EQ(ShopWindowManager::OpenByQuestsInform(), std::vector<int>{kQuest2});
    std::vector<ShopWindowTabType> tabs;
    int news = 0;
    ShopWindowManager::OnShopInformNewTab().Add(this, [&](ShopWindowTabType t) { tabs.push_back(t); });
    ShopWindowManager::OnShopInformNew().Add(this, [&] { ++news; });
    // The trophy's arrival raises both notices, one naming the tab and one general. The general
    // one accounts for the count of 1 checked after quest 11.
    Stock::Add(kTrophy, 1, AnalResType::None);
    EXPECT_EQ(tabs, std::vector<ShopWindowTabType>{ShopWindowTabType::Trophy});
    CompleteCurrentQuest();  // 11: nobody waits for it
    EXPECT_EQ(news, 1);
    CompleteCurrentQuest();  // 12
    EXPECT_EQ(news, 2);
    // A quest leaves the list once it has been announced, so it cannot be announced twice.
    EXPECT_TRUE(ShopWindowManager::OpenByQuestsInform().empty());

    EXPECT_EQ(ShopWindowManager::GetTabTypeById(kGold), ShopWindowTabType::CoinPacks);
    EXPECT_EQ(ShopWindowManager::GetTabTypeById(kWood), ShopWindowTabType::Resources);
    // An id that no section sells falls back to StarterPack, so callers get a usable type but
    // cannot tell from it that the id was unknown.
    EXPECT_EQ(ShopWindowManager::GetTabTypeById(999), ShopWindowTabType::StarterPack);
    EXPECT_EQ(ShopWindowManager::GetTabName(ShopWindowTabType::Trophy), "Trophies");
    // No section of type Vip was written, so the name of the type itself stands in for a title
    // from the data.
    EXPECT_EQ(ShopWindowManager::GetTabName(ShopWindowTabType::Vip), "Vip");
    EXPECT_TRUE(ShopWindowManager::ContainsShopItemId(kTrophy));
    // Being listed is not enough for this check: free_wood has wood as its Id, and the answer is
    // still false.
    EXPECT_FALSE(ShopWindowManager::ContainsShopItemId(kWood));
}

TEST_F(ShopManagerTest, EquipmentInAPackEntersTheItemStoreAtTheScaledCount) {
    // One piece at scale 2 must arrive as two separate inventory entries at level 0, so the loop
    // counts entries instead of reading an amount from the wallet.
    OrderedMap<int, int> pack{{301, 1}};
    ShopWindowManager::PurchaseBig(&pack, 2, true);
    int held = 0;
    for (const auto& entry : InventoryManager::GetInventoryItems())
        if (entry.second.Id == 301 && entry.second.Level == 0) ++held;
    EXPECT_EQ(held, 2);
}

}  // namespace
}  // namespace qel::test
