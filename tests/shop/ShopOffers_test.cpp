// The timed shop offers on an injected UTC clock: shows, cooldowns and show counts, the icons
// on the menu, the window-only offers, purchases in the offer window and in the shop, the
// record, and the asset check's offer line.
#include "core/analytics/MyAnalytics.h"
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/data/ShopAssetCheck.h"
#include "shop/offers/ShopOfferHUDItem.h"
#include "shop/offers/ShopOfferPanel.h"
#include "shop/offers/ShopOfferWindowManager.h"
#include "shop/scenes/OffersUI.h"
#include "shop/scenes/ShopWindowBuilder.h"
#include "shop/store/StoreManager.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/windows/ShopOfferWindow.h"
#include "tests/shop/ShopTestSupport.h"
#include "tests/support/TestStoreProvider.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Unix seconds at which the test clock starts. It moves only when a test moves it, so a show
// started straight after Build has exactly this start time.
constexpr double kStart = 1'800'000'000;
constexpr int kWood = StaticIds::Wood;
constexpr int kGem = StaticIds::Gem;

// Packs of wood: "cost_*" for 100 gems, "store" for real money.
std::string CostPack(const std::string& id) {
    // The cost is 100 of resource 1016, which is Gem. A purchase of this pack is expected to add
    // the 10 listed in PackIdCount to the wood count.
    return R"({"ProductId":")" + id + R"(","Type":"BigCost","Title":"T )" + id +
           R"(","Id":7,"Count":1,"PackIdCount":[{"Key":7,"Value":10}],"Cost":{"ResourceType":1016,"Count":100}})";
}
// One page with one tab holds all five products. "store" has platform product ids in place of a
// Cost, and gives 4 wood instead of 10.
const std::string kPages = R"([{"Name":"P","TabDatas":[{"Name":"Packs","TabType":"StarterPack","TabItemDatas":[)" +
                           CostPack("cost_a") + "," + CostPack("cost_b") + "," + CostPack("cost_c") + "," +
                           CostPack("cost_d") + R"(,
    {"ProductId":"store","Type":"BigPrice","Id":7,"Count":1,"PackIdCount":[{"Key":7,"Value":4}],
     "AndroidProductId":"qel.store","AppleProductId":"qel.store.ios"}]}]}])";

// The defaults describe an offer that shows just its icon, for an hour, at most twice. Quest 11 is
// the one the first CompleteCurrentQuest call finishes, so a default offer starts right after it.
// Times are in seconds.
struct Offer {
    std::string productId;
    int quest = 11;
    float showTime = 3600;
    float cooldown = 86400;
    int showCount = 2;
    // Such an offer opens the window without an icon, a countdown or an entry in the record.
    bool onlyWindow = false;
    // Written as NotShowOfferWindow. When false, the start of a show also opens the offer window.
    bool iconOnly = true;
};

// Gives one key and value of the offers map, without outer braces. The discount is fixed at 30
// percent, which is why a pack of 100 gems costs 70 in the tests.
std::string OfferJson(const Offer& o) {
    return "\"" + o.productId + R"(":{"ShowAfterQuestId":)" + std::to_string(o.quest) +
           R"(,"Cooldown":)" + std::to_string(o.cooldown) + R"(,"ShowTime":)" + std::to_string(o.showTime) +
           R"(,"ShowCount":)" + std::to_string(o.showCount) + R"(,"DiscountPercent":30,"ShowOnlyWindow":)" +
           (o.onlyWindow ? "true" : "false") + R"(,"NotShowOfferWindow":)" + (o.iconOnly ? "true" : "false") + "}";
}

class ShopOffersTest : public ShopTest {
protected:
    // Call this before Build, which starts the shop on the data written here. An empty list gives
    // an empty map, and the product ids must be unique, since they are the map's keys.
    void WriteOffers(const std::vector<Offer>& offers) {
        std::string map;
        for (const auto& o : offers) map += (map.empty() ? "" : ",") + OfferJson(o);
        assets().Write("Data/Entities/Managers/Shop.json",
                       ManagerJson(R"({"type":"ShopWindowDataManager","ShopWindowDatas":)" + kPages +
                                   R"(,"DefaultScaleByQuest":[],"ShopOfferWindowDatas":{)" + map + "}}"));
    }
    // The shop as the start-up sets it up, the offer window, another window and the menu's
    // three offer icons.
    void Build() {
        // The source reads now at each call, so a test moves the wall clock by changing that
        // field. It is set before the shop starts, so that start-up already runs on test time.
        engine::Clock::SetUnixSecondsSource([this] { return now; });
        StartShop();
        ShopOfferWindowManager::Init();
        ShopOfferWindowManager::StartCheckOrderOffer();
        engine::Screen::SetSize(540, 960);
        {
            engine::BuildScope scope;
            auto layers = BuildBaseSceneRoot();
            offerWindow = BuildShopOfferWindow(layers.windows);
            ShopWindowBuilder::BuildWindow(layers.windows);
            ShopWindowBuilder::BuildTransferPrompt(layers.root);
            panel = BuildShopOfferPanel(layers.root);
            ArrangeWindows(layers.windows);
            BuildBaseScenePopups(layers.root);
        }
        WindowManager::Initialization();
        WindowManager::CloseAllWindows();
        engine::Engine::Frame();
        // Subscribed last, so save events raised during the set-up are not counted.
        ApplicationLoader::SaveEvent().Add(this, [this] { ++saves; });
    }
    // A new run on the same save and data.
    void Restart() {
        // Both saves must come before the reset, which discards the running state, and the two
        // paths are set again before Build needs them. The field now is left alone, so the wall
        // clock runs on from one run to the next.
        ShopOfferWindowManager::Save();
        SaveLoadDataManager::SaveAll(false);
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets().Root());
        Build();
    }
    // Seconds pass on the wall clock and in the game, frame by frame.
    void Pass(double seconds) {
        // Ends on the first frame at or past the target, so it can overshoot by part of a frame.
        // The wall clock moves after each frame by that frame's delta, which keeps both clocks in
        // step; checks on the time left therefore allow a tolerance.
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            engine::Engine::Frame();
            now += engine::Time::deltaTime();
        }
    }
    // Seconds pass on the wall clock only, as while the game was in the background.
    void Jump(double seconds) { now += seconds; }
    // at() throws for a product without an entry, so tests that expect none check the map itself.
    // The reference points into the live save and must not be kept across a Restart.
    static const ShopOfferWindowSaveData& Entry(const std::string& p) {
        return ShopOfferWindowManager::GetSave().StartShopOffers.at(p);
    }
    // A slot counts only while it is active, so a hidden one that still holds the product id is
    // not found. Null means that the offer has no icon on the menu.
    ShopOfferHUDItem* Icon(const std::string& p) const {
        for (const auto& ref : panel->items)
            if (auto* icon = ref.get(); icon && icon->gameObject()->activeSelf() && icon->currProductId == p)
                return icon;
        return nullptr;
    }
    static int Events(const std::string& prefix) {
        int n = 0;
        // rfind from position 0 matches only at the start of the id. "ShopOfferWindow:" counts the
        // openings for every product, and a product id after the colon narrows it to one.
        for (const auto& e : MyAnalytics::SentEvents())
            if (e.id.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    double now = kStart;
    int saves = 0;
    // Both pointers are set by Build and replaced during Restart. Icons and windows fetched before
    // a Restart have to be fetched again.
    ShopOfferWindow* offerWindow = nullptr;
    ShopOfferPanel* panel = nullptr;
};

// The next show may start once the cooldown less the show time has passed since the last start:
// 86400 - 3600 = 82800 seconds.
TEST_F(ShopOffersTest, AShowOfAnHourWithADayOfCooldownShowsAgainFromTheStartPlus82800) {
    WriteOffers({{"cost_a"}});
    Build();
    CompleteCurrentQuest();
    auto* icon = Icon("cost_a");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Entry("cost_a").ShowCount, 1);
    EXPECT_DOUBLE_EQ(Entry("cost_a").StartTime, kStart);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));  // icon only
    // A little over a second, enough for the icon to tick and refresh its time left.
    Pass(1.05);
    EXPECT_NEAR(icon->leftTime, 3600 - (now - kStart), 0.2);
    EXPECT_EQ(icon->timerText->text, TextFormater::SecondsFormaterSmart(icon->leftTime, true));

    // The show runs out: the icon leaves on its next tick and the cooldown holds it back.
    Jump(3600);
    Pass(1.05);
    EXPECT_EQ(Icon("cost_a"), nullptr);
    // After the 5.1 seconds the clock stands at about start + 82799.6, so a check has run and
    // still found the offer too early.
    now = kStart + 82800 - 5.5;
    Pass(5.1);  // a periodic check, still a moment short
    EXPECT_EQ(Icon("cost_a"), nullptr);
    EXPECT_TRUE(ShopOfferWindowManager::HasCooldown("cost_a"));

    now = kStart + 82800;
    Pass(5.1);
    ASSERT_NE(Icon("cost_a"), nullptr);
    EXPECT_EQ(Entry("cost_a").ShowCount, 2);
    // The new start is the moment of the periodic check that found the offer ready, which can be
    // up to a few seconds after the cooldown ended.
    EXPECT_GE(Entry("cost_a").StartTime, kStart + 82800);
}

TEST_F(ShopOffersTest, TheLastShowComesBackAfterARestartWithItsTimeLeftAndNoThirdCount) {
    WriteOffers({{"cost_a"}});
    Build();
    CompleteCurrentQuest();
    Jump(3600);
    Pass(1.05);
    Jump(82800);
    Pass(5.1);
    ASSERT_NE(Icon("cost_a"), nullptr);
    ASSERT_EQ(Entry("cost_a").ShowCount, 2);
    const double secondStart = Entry("cost_a").StartTime;

    Jump(600);
    Restart();
    EXPECT_EQ(Icon("cost_a"), nullptr);  // icons live only in memory
    // The first periodic check of the new run puts the icon back. As the show is resumed and not
    // started, its count and start time must stay as they were.
    Pass(5.1);
    auto* icon = Icon("cost_a");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Entry("cost_a").ShowCount, 2);
    EXPECT_DOUBLE_EQ(Entry("cost_a").StartTime, secondStart);
    EXPECT_NEAR(icon->leftTime, 3600 - (now - secondStart), 1.0);

    // Once it runs out, the count is spent: no third show, whatever the time.
    Jump(3600 + 86400 * 3);
    Pass(5.1);
    EXPECT_EQ(Icon("cost_a"), nullptr);
    // Asked directly, because a missing icon could also mean that no check had run yet.
    EXPECT_FALSE(ShopOfferWindowManager::CanShow("cost_a"));
}

TEST_F(ShopOffersTest, AShopPurchaseHidesTheIconAndDropsTheDiscount) {
    WriteOffers({{"cost_a"}});
    Build();
    CompleteCurrentQuest();
    ASSERT_NE(Icon("cost_a"), nullptr);
    EXPECT_EQ(ShopWindowManager::ShownOfferDiscount("cost_a"), 30);
    // There is a discount only for a product whose offer is being shown; cost_b has no offer here,
    // so the result is empty and not zero.
    EXPECT_EQ(ShopWindowManager::ShownOfferDiscount("cost_b"), std::nullopt);

    Stock::Add(kGem, 100, AnalResType::None);
    const auto* item = ShopWindowManager::FindTabItemData("cost_a");
    // 70 is the 100 gems less 30 percent. This calls the step behind the confirm dialog directly,
    // and the icon must be gone when it returns, without a frame in between.
    ASSERT_TRUE(ShopWindowManager::ConfirmBigCostPurchase(ShopWindowTabType::StarterPack, *item, 70, 1, false,
                                                          "ShopWindow"));
    EXPECT_EQ(Icon("cost_a"), nullptr);
    EXPECT_TRUE(Entry("cost_a").Purchased);
    EXPECT_EQ(ShopWindowManager::ShownOfferDiscount("cost_a"), std::nullopt);
    // Bought during its show, it waits out the cooldown instead of coming back.
    Pass(5.1);
    EXPECT_EQ(Icon("cost_a"), nullptr);
}

TEST_F(ShopOffersTest, OfTwoWindowOnlyOffersOnlyTheLaterOneOpensWhenTheWindowsClose) {
    Offer first{"cost_a", 11};
    Offer second{"cost_b", 12};
    first.onlyWindow = second.onlyWindow = true;
    WriteOffers({first, second});
    Build();
    WindowManager::OpenWindow(WindowType::ShopWindow);
    CompleteCurrentQuest();
    CompleteCurrentQuest();
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    // Just one window-only offer can wait. The offer for quest 12 replaces the one for quest 11,
    // which is then not shown when the shop closes.
    EXPECT_EQ(ShopOfferWindowManager::offersOrderOnlyShowWindow(), "cost_b");

    WindowManager::CloseWindow(WindowType::ShopWindow);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    EXPECT_EQ(offerWindow->data.ProductId, "cost_b");
    // Without a timed show there is nothing to count down, so the timer is hidden.
    EXPECT_FALSE(offerWindow->timerImage->activeSelf());
    EXPECT_EQ(Events("ShopOfferWindow:"), 1);
    // Window-only: no icon, no record, and closing this window opens nothing more.
    EXPECT_EQ(Icon("cost_b"), nullptr);
    EXPECT_TRUE(ShopOfferWindowManager::GetSave().StartShopOffers.empty());
    WindowManager::CloseWindow(WindowType::ShopOfferWindow);
    EXPECT_EQ(Events("ShopOfferWindow:"), 1);
}

TEST_F(ShopOffersTest, AWindowOnlyOfferOverTheBattleWindowAloneOpensAtOnce) {
    Offer only{"cost_a"};
    only.onlyWindow = true;
    WriteOffers({only});
    Build();
    // The battle window is not built here; the stack with nothing on it is the same case.
    CompleteCurrentQuest();
    // No frame runs after the quest, so the window has to open within that call.
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
}

TEST_F(ShopOffersTest, WithEveryIconInUseAnOfferWaitsUncountedForAFreeOne) {
    // Four offers start on the same quest, but the panel has three icons.
    WriteOffers({{"cost_a"}, {"cost_b"}, {"cost_c"}, {"cost_d"}});
    Build();
    CompleteCurrentQuest();
    EXPECT_NE(Icon("cost_a"), nullptr);
    EXPECT_NE(Icon("cost_b"), nullptr);
    EXPECT_NE(Icon("cost_c"), nullptr);
    EXPECT_EQ(Icon("cost_d"), nullptr);
    // The waiting offer already has an entry, with a count of 0. A show is counted only when it
    // gets an icon, so waiting uses up none of its two shows.
    EXPECT_EQ(Entry("cost_d").ShowCount, 0);
    Pass(5.1);
    EXPECT_EQ(Icon("cost_d"), nullptr);

    // Called without a payment, only to free an icon. The waiting offer takes it at the next
    // periodic check.
    ShopOfferWindowManager::OnPurchaseSuccess("cost_b");
    Pass(5.1);
    ASSERT_NE(Icon("cost_d"), nullptr);
    EXPECT_EQ(Entry("cost_d").ShowCount, 1);
    EXPECT_DOUBLE_EQ(ShopOfferWindowManager::GetStartTimeOffer("cost_d"), Entry("cost_d").StartTime);
}

TEST_F(ShopOffersTest, TheConfirmPaysTheDiscountedCostOrChangesNothing) {
    Offer shown{"cost_a"};
    shown.iconOnly = false;
    WriteOffers({shown});
    Build();
    CompleteCurrentQuest();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    EXPECT_EQ(offerWindow->discountText->text, "30%");
    EXPECT_EQ(offerWindow->costText->text, "70");
    EXPECT_EQ(offerWindow->oldCostText->text, "100");
    EXPECT_FALSE(offerWindow->purchaseButtonPrice->activeSelf());
    EXPECT_EQ(Events("ShopOfferWindow:cost_a"), 1);

    // Enough at the press, spent before the confirm: nothing granted, recorded, saved or sent.
    const std::string record = SaveLoadDataManager::Load(ShopOfferWindowSave::SaveKey);
    // Taken before the first press, together with the stored text of the record, so any save made
    // by the refused confirm would be noticed.
    const int savesBefore = saves;
    Stock::Add(kGem, 70, AnalResType::None);
    offerWindow->purchaseButtonCost->onClick.Invoke();
    auto* confirm = WindowConfirm::Instance();
    ASSERT_TRUE(confirm && confirm->showable->IsShow());
    // One gem less than the price: 69 against 70. The press found enough, so the confirm must look
    // at the wallet again.
    Stock::Take(kGem, 1, AnalResType::None);
    confirm->OnConfirmClick();
    EXPECT_EQ(Stock::GetCount(kWood), 0);
    EXPECT_EQ(Stock::GetCount(kGem), 69);
    EXPECT_FALSE(Entry("cost_a").Purchased);
    EXPECT_NE(Icon("cost_a"), nullptr);
    EXPECT_EQ(ShopEvents(), 0);
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(SaveLoadDataManager::Load(ShopOfferWindowSave::SaveKey), record);

    // Back to exactly 70, so the same offer can be bought after the refusal and leaves no gems.
    Stock::Add(kGem, 1, AnalResType::None);
    offerWindow->purchaseButtonCost->onClick.Invoke();
    ASSERT_TRUE(confirm->showable->IsShow());
    confirm->OnConfirmClick();
    EXPECT_EQ(Stock::GetCount(kWood), 10);
    EXPECT_EQ(Stock::GetCount(kGem), 0);
    EXPECT_TRUE(Entry("cost_a").Purchased);
    EXPECT_EQ(Icon("cost_a"), nullptr);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    // The trailing 12 is the current quest, as quest 11 has just been completed.
    EXPECT_EQ(LastShopEvent(), "ShopPurchase:Game:ShopOfferWindow:cost_a:12");
    EXPECT_GT(saves, savesBefore);
    EXPECT_NE(SaveLoadDataManager::Load(ShopOfferWindowSave::SaveKey), record);
}

TEST_F(ShopOffersTest, AStoreSuccessAfterTheWindowClosedIsGrantedOnceThroughTheOffer) {
    auto store = std::make_shared<TestStoreProvider>(std::map<std::string, double>{{"qel.store", 7.0}});
    // The provider keeps its answer until Finish is called, which leaves room to close the window
    // in between.
    store->answerAtOnce = false;
    StoreManager::SetProvider(store);
    Offer shown{"store"};
    shown.iconOnly = false;
    WriteOffers({shown});
    Build();
    CompleteCurrentQuest();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    ASSERT_TRUE(offerWindow->purchaseButtonPrice->activeSelf());
    EXPECT_FALSE(offerWindow->purchaseButtonCost->gameObject()->activeSelf());
    // The store's price is charged as it stands and is shown unreduced. The old price beside it is
    // worked up from it and has no currency sign.
    EXPECT_EQ(offerWindow->priceText->text, "$7.00");
    EXPECT_EQ(offerWindow->oldPriceText->text, "10.01");

    offerWindow->storeButton->OnClick();
    WindowManager::CloseWindow(WindowType::ShopOfferWindow, true);
    // The window is already closed, so the grant must not depend on it. The icon, the record and
    // the analytics line still have to treat this as a purchase through the offer.
    store->Finish(StorePurchaseResult::Succeeded);
    EXPECT_EQ(Stock::GetCount(kWood), 4);
    EXPECT_EQ(Icon("store"), nullptr);
    EXPECT_TRUE(Entry("store").Purchased);
    EXPECT_EQ(LastShopEvent(), "ShopPurchase:Real:ShopOfferWindow:qel.store:12");
    // A second success for the same purchase grants nothing: the wood stays at 4, not 8.
    StoreManager::ReportPurchase("qel.store", StorePurchaseResult::Succeeded);
    EXPECT_EQ(Stock::GetCount(kWood), 4);
    // The provider is held statically, so it is removed before another test runs.
    StoreManager::SetProvider(nullptr);
}

TEST_F(ShopOffersTest, TheWindowClosesWhenItsShowRunsOut) {
    Offer shown{"cost_a"};
    shown.iconOnly = false;
    shown.showTime = 3;
    WriteOffers({shown});
    Build();
    CompleteCurrentQuest();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    EXPECT_TRUE(offerWindow->timerImage->activeSelf());
    // The show lasts 3 seconds; the extra 0.2 lets the tick that notices its end run.
    Pass(3.2);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    EXPECT_EQ(Icon("cost_a"), nullptr);
}

TEST_F(ShopOffersTest, TheOfferWindowOpensOnlyForAnOfferOnASoldProduct) {
    WriteOffers({{"cost_a"}, {"nowhere"}});
    Build();
    ShopWindowManager::OpenShopOfferWindow("cost_b", 0);  // sold, no offer record
    ShopWindowManager::OpenShopOfferWindow("nowhere", 0);  // offer record, sold by nothing
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    EXPECT_EQ(Events("ShopOfferWindow:"), 0);
    ShopWindowManager::OpenShopOfferWindow("cost_a", 0);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::ShopOfferWindow));
    // No quest was completed, so this offer has no show running. Passing 0 as the time makes the
    // window use the offer's full ShowTime.
    EXPECT_FLOAT_EQ(offerWindow->currShowTime, 3600);
    EXPECT_EQ(Events("ShopOfferWindow:cost_a"), 1);

    std::ostringstream out;
    ShopAssetCheck::Check(out);
    // The check names an offer only when something is wrong with it, so cost_a must not appear in
    // the output at all.
    EXPECT_NE(out.str().find("shop offer \"nowhere\": no shop item sells it"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("shop offer \"cost_a\""), std::string::npos);
}

TEST_F(ShopOffersTest, RecordRoundTripsUnderItsKey) {
    WriteOffers({});
    Build();
    EXPECT_TRUE(ShopOfferWindowManager::GetSave().StartShopOffers.empty());
    auto& save = ShopOfferWindowManager::GetSave();
    save.StartShopOffers["b"] = {kStart, 2, true};
    // The half second shows that fractions of the start time survive the text form, and the two
    // entries differ in each field.
    save.StartShopOffers["a"] = {kStart + 0.5, 1, false};
    ShopOfferWindowManager::Save();
    // The key is spelled out here instead of taken from SaveKey, so changing that constant, which
    // would orphan existing saves, fails the test.
    ASSERT_TRUE(SaveLoadDataManager::Contains("ShopOfferWindowSave"));
    // A copy is needed, as save refers to the live record that the next call replaces. Starting
    // again from the default proves that LoadSave brought the values back.
    const auto saved = save;
    ShopOfferWindowManager::CreateDefaultSave();
    ShopOfferWindowManager::LoadSave();
    EXPECT_EQ(ShopOfferWindowManager::GetSave(), saved);
}

}  // namespace
}  // namespace qel::test
