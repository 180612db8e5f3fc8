// The shop window built as the base scene holds it: section and page sizes, scrolling,
// locked pages, opening on a section, and the free item's takes on a test ad service.
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/scenes/ShopWindowBuilder.h"
#include "shop/windows/ShopWindow.h"
#include "shop/windows/ShopWindowContentItem.h"
#include "shop/windows/ShopWindowItemFree.h"
#include "shop/windows/ShopWindowMainContent.h"
#include "shop/windows/ShopWindowTab.h"
#include "shop/windows/ShopWindowTabs.h"
#include "shop/store/StoreManager.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/windows/ShopWindowItemBigPrice.h"
#include "tests/shop/ShopTestSupport.h"
#include "tests/support/TestStoreProvider.h"
#include "tests/uiframework/UiFrameworkSupport.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/widgets/WatchRewardedButton.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qel::test {
namespace {

// An ad service that is ready or not and completes when told.
class TestAds : public IRewardedAdFacade {
public:
    // The answer to whether an ad can be shown. It starts as true, so a test has to clear it to
    // act out a service without ads.
    bool ready = true;
    // Counts ads actually started, which lets a test tell a click that was ignored from one that
    // opened an ad.
    int shows = 0;
    // The result callback of the ad now showing, held until the test ends the ad with Complete. It
    // is empty when no ad is open.
    ResultCallback pending;
    bool CanShowRewardedAd() override { return ready; }
    void ShowRewardedAd(ResultCallback onResult, const std::string&) override {
        ++shows;
        pending = std::move(onResult);
    }
    // Ends the open ad with the given result. With no ad open it does nothing, so a test may call
    // it after a click that started none.
    void Complete(bool watched) {
        // The callback is taken out and the field cleared before the call. If the callback starts
        // another ad, the new one is stored in an empty field and is not wiped afterwards.
        auto cb = std::move(pending);
        pending = nullptr;
        if (cb) cb(watched, "");
    }
};

// One wallet-priced item as JSON: ten of id 25 for one of id 1016. The extra text lands after the
// last field and must therefore begin with a comma.
std::string CostItem(const std::string& id, const std::string& extra = "") {
    return R"({"ProductId":")" + id + R"(","Type":"Cost","Id":25,"Count":10,"Cost":{"ResourceType":1016,"Count":1})" +
           extra + "}";
}

class ShopWindowTest : public ShopTest {
protected:
    // Call this after WriteShop and after setting any ad service or store, because the shop's
    // caches and the window's views are made from them here. The window starts closed, and each
    // test opens it itself.
    void Build() {
        StartShop();
        // A fixed screen size keeps the layout the same on each run; the tests compare heights and
        // scroll positions.
        engine::Screen::SetSize(540, 960);
        {
            // The scene root, the window and their arrangement are made inside one build scope,
            // and the braces end it before the window manager starts.
            engine::BuildScope scope;
            auto layers = BuildBaseSceneRoot();
            window = ShopWindowBuilder::BuildWindow(layers.windows);
            ArrangeWindows(layers.windows);
        }
        WindowManager::Initialization();
        WindowManager::CloseAllWindows();
        engine::Engine::Frame();
    }
    ShopWindowTabs* Tabs() const { return window->tabs.get(); }
    // Reaches a section through its page, so the page index must exist. Tests use it to get at the
    // views directly rather than through input.
    ShopWindowContentItem* Section(int page, ShopWindowTabType type) const { return Tabs()->Page(page)->Section(type); }

    // Set by Build and null before it, so Tabs and Section may only be used afterwards.
    ShopWindow* window = nullptr;
};

TEST_F(ShopWindowTest, SectionsAreSizedFromTheirShownViews) {
    // Three sections, each sized differently: one with four shown items and a fifth kept out of
    // the shop, one with a single wide pack, and one whose only item waits for quest 13, which is
    // never completed here.
    WriteShop(R"([{"Name":"P","TabDatas":[
        {"Name":"Four","TabType":"CoinPacks","TabItemDatas":[)" + CostItem("a") + "," + CostItem("b") + "," +
              CostItem("c") + "," + CostItem("d") + "," + CostItem("hidden", R"(,"NotShowInShop":true)") + R"(]},
        {"Name":"Wide","TabType":"MainResources","TabItemDatas":[
            {"ProductId":"pack","Type":"BigCost","Id":25,"Count":1,"PackIdCount":[{"Key":25,"Value":5}],
             "Cost":{"ResourceType":1016,"Count":1}}]},
        {"Name":"Gone","TabType":"Trophy","TabItemDatas":[)" + CostItem("q", R"(,"OpenByQuestComplete":13)") + "]}]}]");
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    auto* four = Section(0, ShopWindowTabType::CoinPacks);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->items.size(), 4u);  // the item left out of the shop gets no view
    EXPECT_FLOAT_EQ(four->Height(), 1170);
    EXPECT_FLOAT_EQ(Section(0, ShopWindowTabType::MainResources)->Height(), 508 + 154 + 10);
    // A section whose views all hide hides itself and takes no room.
    EXPECT_FALSE(Section(0, ShopWindowTabType::Trophy)->gameObject()->activeSelf());
    // Each shown section adds its height and a gap of 25: 1170 + 25 + 672 + 25 is 1892. The hidden
    // section adds neither, so no empty gap is left behind.
    EXPECT_FLOAT_EQ(Tabs()->Page(0)->parentContent->sizeDelta().y, 1170 + 25 + 672 + 25);
}

TEST_F(ShopWindowTest, ScrollTargetCentresTheSectionAndStaysAtTheTopWithoutRoom) {
    // H is the content's height, V the viewport's, y the section's top and h its height. The
    // target is 1 at the top and 0 at the bottom. For 2000, 1000, 500, 200 the section's centre is
    // at 600; less half the viewport that is 100, out of 1000 of room, so the target is 1 - 0.1 =
    // 0.9. Results outside the range are clamped, as in the last two rows, and content no taller
    // than the viewport gives 1.
    const struct {
        float H, V, y, h, target;
    } rows[] = {{1000, 1000, 300, 200, 1}, {800, 1000, 300, 200, 1}, {2000, 1000, 500, 200, 0.9f},
                {2000, 1000, 0, 200, 1},   {2000, 1000, 1900, 200, 0}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(ShopWindowMainContent::ScrollTarget(r.H, r.V, r.y, r.h), r.target) << r.H << " " << r.y;
}

TEST_F(ShopWindowTest, APageWithoutAShownSectionIsLockedAndItsTabDoesNothing) {
    // The second page's only item needs quest 12. With that quest open the section hides, and a
    // page with no shown section is locked.
    WriteShop(R"([{"Name":"Open","TabDatas":[{"Name":"A","TabType":"CoinPacks","TabItemDatas":[)" + CostItem("a") +
              R"(]}]},{"Name":"Locked","TabDatas":[{"Name":"B","TabType":"Trophy","TabItemDatas":[)" +
              CostItem("b", R"(,"OpenByQuestComplete":12)") + "]}]}]");
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    ASSERT_EQ(Tabs()->tabs.size(), 2u);
    EXPECT_FALSE(Tabs()->Tab(0)->lockImage->activeSelf());
    EXPECT_TRUE(Tabs()->Tab(1)->lockImage->activeSelf());
    // The click is sent to the button directly, so the locked tab itself has to ignore it and
    // leave page 0 current.
    Tabs()->Tab(1)->tabButton->onClick.Invoke();
    EXPECT_EQ(Tabs()->currentTabId, 0);
    EXPECT_TRUE(Tabs()->Tab(0)->isShown());
}

TEST_F(ShopWindowTest, OpeningOnASectionOfAnOpenWindowOnlySwitchesPageAndScrolls) {
    std::string many;
    // Nine items above the Trophy section make its page taller than the viewport. Without them
    // there would be no room to scroll and the position would stay at the top.
    for (int i = 0; i < 9; ++i) many += (i ? "," : "") + CostItem("m" + std::to_string(i));
    WriteShop(R"([{"Name":"One","TabDatas":[{"Name":"A","TabType":"CoinPacks","TabItemDatas":[)" + CostItem("a") +
              R"(]}]},{"Name":"Two","TabDatas":[{"Name":"Top","TabType":"GemSlots","TabItemDatas":[)" + many +
              R"(]},{"Name":"B","TabType":"Trophy","TabItemDatas":[)" + CostItem("b") + "]}]}]");
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    // Remembered so that the second opening can be shown to reuse the open window and not put it
    // on the stack again.
    const auto stacked = WindowManager::OpenWindows().size();
    ShopWindow::OpenWindowData(ShopWindowTabType::Trophy);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopWindow));
    EXPECT_EQ(WindowManager::OpenWindows().size(), stacked);
    EXPECT_EQ(Tabs()->currentTabId, 1);
    EXPECT_TRUE(Tabs()->Tab(1)->isShown());
    EXPECT_FALSE(Tabs()->Tab(0)->isShown());
    // The scroll moves over time, so frames must run before its position is read.
    RunFor(0.6);
    // The section below three rows sits low on a page taller than its viewport.
    EXPECT_LT(Tabs()->Page(1)->scrollRect->verticalNormalizedPosition(), 0.5f);
    // A section type no page has opens page 0 and scrolls nowhere.
    ShopWindow::OpenWindowData(ShopWindowTabType::Vip);
    EXPECT_EQ(Tabs()->currentTabId, 0);
}

// The limit given to the free item and all that is expected to follow from it.
struct FreeCase {
    // How many takes by ad are allowed after the free one. 0 sets no limit, and the label then
    // shows no number.
    int countAdWatch;
    std::vector<std::string> texts;  // after the free take, then after each ad
    int takes;                       // the takes that counted
    int shows;                       // ads started
    int afterLateCompletion;         // gems after one more completion arrives
};

class ShopFreeItemTest : public ShopWindowTest, public ::testing::WithParamInterface<FreeCase> {};

// Plays the free item through: one take from the button, then one ad for each further text. The
// texts, the wallet and the number of ads started must agree at the end.
TEST_P(ShopFreeItemTest, TakesAfterTheFirstComeFromAdsUpToTheLimit) {
    const auto& c = GetParam();
    auto ads = std::make_shared<TestAds>();
    // Set before Build, so the service is in place when the item's view is made.
    WatchRewardedButton::SetAdFacade(ads);
    WriteShop(R"([{"Name":"P","TabDatas":[{"Name":"Free","TabType":"Resources","TabItemDatas":[
        {"ProductId":"gem","Type":"Free","Id":1016,"Count":2,"CountAdWatch":)" + std::to_string(c.countAdWatch) + "}]}]}]");
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    auto* free = dynamic_cast<ShopWindowItemFree*>(Section(0, ShopWindowTabType::Resources)->items.front().get());
    ASSERT_NE(free, nullptr);
    // The number of ads left is not shown until the free take has been used, even when there is a
    // limit.
    EXPECT_EQ(free->priceText->text, "FREE");
    free->purchaseButton->onClick.Invoke();
    free->purchaseButton->onClick.Invoke();  // the button gives the first take only
    std::vector<std::string> texts{free->priceText->text};
    // Starts at 1 because the first text belongs to the free take. The loop may run once more than
    // the limit allows, to show that a further click starts no ad.
    for (std::size_t i = 1; i < c.texts.size(); ++i) {
        auto* ad = free->watchRewardedButton.get();
        ad->OnClick();
        ad->OnClick();  // no second ad while one shows
        ads->Complete(true);
        texts.push_back(free->priceText->text);
    }
    EXPECT_EQ(texts, c.texts);
    // Each take gives 2 gems, so this also proves that the repeated clicks granted nothing.
    EXPECT_EQ(Stock::GetCount(StaticIds::Gem), 2 * c.takes);
    EXPECT_EQ(ads->shows, c.shows);
    // A completion arriving late counts only while takes are left.
    free->OnWatchReward();
    EXPECT_EQ(Stock::GetCount(StaticIds::Gem), c.afterLateCompletion);
}

// With a limit of 3 there are four takes and 8 gems; the fourth pass starts no ad, and a late
// completion leaves the 8 as they are. Without a limit, one free take and two ads give 6 gems, and
// the late completion still counts and makes it 8.
INSTANTIATE_TEST_SUITE_P(Limits, ShopFreeItemTest,
                         ::testing::Values(FreeCase{3, {"FREE (3)", "FREE (2)", "FREE (1)", "FREE", "FREE"}, 4, 3, 8},
                                           FreeCase{0, {"FREE", "FREE", "FREE"}, 3, 2, 8}));

// A pack for real money: four wood, once only, 40 % off.
const char* kStorePack = R"([{"Name":"P","TabDatas":[{"Name":"Packs","TabType":"StarterPack","TabItemDatas":[
    {"ProductId":"pack","Type":"BigPrice","Id":7,"Count":1,"OnlyOnePurchase":true,"DiscountPercent":40,
     "PackIdCount":[{"Key":7,"Value":4}],"AndroidProductId":"qel.pack","AppleProductId":"qel.pack.ios"}]}]}])";

TEST_F(ShopWindowTest, AStoreSuccessAfterTheWindowClosedIsGrantedOnceAndAFailureGrantsNothing) {
    auto store = std::make_shared<TestStoreProvider>(std::map<std::string, double>{{"qel.pack", 6.0}});
    // Holds each answer back until Finish is called, which lets the test close the window while a
    // purchase is still open.
    store->answerAtOnce = false;
    StoreManager::SetProvider(store);
    WriteShop(kStorePack);
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    auto* pack = dynamic_cast<ShopWindowItemBigPrice*>(Section(0, ShopWindowTabType::StarterPack)->items.front().get());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->priceText->text, "$6.00");
    ASSERT_TRUE(pack->oldPriceText->gameObject()->activeSelf());
    // 6.00 with 40 % off: 6 / 0.6 is 10, plus one hundredth.
    EXPECT_EQ(pack->oldPriceText->text, "10.01");

    pack->purchaseButton->onClick.Invoke();
    // A failure grants nothing and must also free the button, since the same item is bought again
    // right after.
    store->Finish(StorePurchaseResult::Failed);
    EXPECT_EQ(Stock::GetCount(StaticIds::Wood), 0);
    pack->purchaseButton->onClick.Invoke();
    // The window goes away before the store answers. The grant below therefore cannot depend on
    // the item's view still being open.
    WindowManager::CloseWindow(WindowType::ShopWindow, true);
    store->Finish(StorePurchaseResult::Succeeded);
    EXPECT_EQ(Stock::GetCount(StaticIds::Wood), 4);
    EXPECT_TRUE(ShopWindowManager::AlreadyPurchase("pack"));
    // The line carries the Android product id from the data, the same id the store was asked for.
    EXPECT_EQ(LastShopEvent(), "ShopPurchase:Real:ShopWindow:qel.pack:11");
    // The same success reported again, or a restore, finds no request and grants nothing.
    StoreManager::ReportPurchase("qel.pack", StorePurchaseResult::Succeeded);
    StoreManager::ReportPurchase("qel.pack", StorePurchaseResult::Restored);
    EXPECT_EQ(Stock::GetCount(StaticIds::Wood), 4);
    EXPECT_EQ(ShopEvents(), 1);
}

TEST_F(ShopWindowTest, WithoutAStoreRealMoneyItemsReadAsUnavailableAndGrantNothing) {
    // Stands for a build or device with no store at all, so no price can be asked for.
    StoreManager::SetProvider(nullptr);
    WriteShop(kStorePack);
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    auto* pack = dynamic_cast<ShopWindowItemBigPrice*>(Section(0, ShopWindowTabType::StarterPack)->items.front().get());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->priceText->text, "Unavailable");
    EXPECT_FALSE(pack->purchaseButton->interactable());
    // The item has a 40 % discount, but an old price is worked out from the store's price, and
    // without one it stays hidden.
    EXPECT_FALSE(pack->oldPriceText->gameObject()->activeSelf());
    // Invoking the click skips the disabled state of the button, so this checks that the purchase
    // itself grants nothing without a store.
    pack->purchaseButton->onClick.Invoke();
    EXPECT_EQ(Stock::GetCount(StaticIds::Wood), 0);
    EXPECT_EQ(ShopEvents(), 0);
}

TEST_F(ShopWindowTest, ABareWindowOpensAndClosesCleanly) {
    // Neither WriteShop nor Build is called, so the window is made without the builder and no shop
    // has been started.
    auto* bare = AddWindow<ShopWindow>("Bare");
    bare->Initialization(WindowType::ShopWindow);
    bare->OpenWindow();
    EXPECT_TRUE(bare->IsShow());
    // Both bag calls are made directly while the window is open, since they too must cope with a
    // window that has nothing to show.
    bare->ShowBag();
    bare->PumpBag();
    bare->CloseWindow();
    EXPECT_FALSE(bare->IsShow());
}

}  // namespace
}  // namespace qel::test
