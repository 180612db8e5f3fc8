// The shop from a fresh start, headless, on the shipped data: the Shop tab after quest 90,
// free takes, a gold pack bought with gems through the confirm dialog, the icons' flights
// to the counters and the bag, the analytics line, a timed offer's icon counting down, and the
// record after a restart.
#include "core/analytics/MyAnalytics.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "flow/FlowTestSupport.h"
#include "progression/QuestManager.h"
#include "shop/ShopWindowManager.h"
#include "shop/offers/ShopOfferHUDItem.h"
#include "shop/offers/ShopOfferWindowManager.h"
#include "shop/widgets/OpenShopWindow.h"
#include "shop/windows/ShopWindow.h"
#include "shop/windows/ShopWindowContentItem.h"
#include "shop/windows/ShopWindowItemBase.h"
#include "shop/windows/ShopWindowMainContent.h"
#include "shop/windows/ShopWindowTab.h"
#include "shop/windows/ShopWindowTabs.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::test {
namespace {

class ShopScene : public Flow {
protected:
    void FreshStart() {
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        ASSERT_TRUE(RunUntil(
            [] { return WorldManager::IsInitialization() && WindowManager::IsWindowOpen(WindowType::BattleWindow); },
            10));
    }
    static void RunFor(double seconds) {
        const double end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < end) engine::Engine::Frame();
    }
    // A press on a button that takes it; the level's tap-to-start panel lies over the menus
    // until a battle starts, so presses go to the buttons themselves.
    static void Tap(const engine::Component* c) {
        auto* button = c->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << c->gameObject()->name();
        ASSERT_TRUE(button->interactable()) << c->gameObject()->name();
        button->onClick.Invoke();
        engine::Engine::Frame();
    }
    static ShopWindowItemBase* View(ShopWindow* shop, int page, ShopWindowTabType type, const std::string& productId) {
        auto* section = shop->tabs->Page(page)->Section(type);
        if (!section) return nullptr;
        for (const auto& ref : section->items)
            if (auto* v = ref.get(); v && v->data().ProductId == productId) return v;
        return nullptr;
    }
    static bool Pumping(int resourceId) {
        auto* panel = WindowsNeedResourcePanel::Instance();
        auto* counter = panel ? panel->GetItem(resourceId) : nullptr;
        return counter && engine::Tweens::IsTweening(counter->transform());
    }
};

TEST_F(ShopScene, FromQuestNinetyToAPaidPackAndBackAfterARestart) {
    FreshStart();
    auto* shopButton = engine::Find::ObjectOfType<OpenShopWindow>(true);
    ASSERT_NE(shopButton, nullptr);
    EXPECT_FALSE(shopButton->showable->IsShow());

    // 1. Quest 90 asks for 100 gold.
    Stock::Add(StaticIds::Gold, 100, AnalResType::None);
    ASSERT_TRUE(RunUntil([] { return QuestManager::IsCompleteQuest(90); }, 2));
    EXPECT_TRUE(shopButton->showable->IsShow());
    EXPECT_TRUE(shopButton->newImage->activeSelf());

    // 2. The Shop tab, the resources page, a free gem and a free wood.
    RunFor(0.5);
    Tap(shopButton);
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsWindowOpen(WindowType::ShopWindow); }, 1));
    auto* shop = WindowManager::GetWindow<ShopWindow>(WindowType::ShopWindow);
    Tap(shop->tabs->Tab(1)->tabButton.get());
    ASSERT_EQ(shop->tabs->currentTabId, 1);
    RunFor(0.3);
    auto* gem = View(shop, 1, ShopWindowTabType::Resources, "free_gem");
    auto* wood = View(shop, 1, ShopWindowTabType::Resources, "free_wood");
    ASSERT_TRUE(gem && wood);
    Tap(gem->purchaseButton.get());
    Tap(wood->purchaseButton.get());
    EXPECT_EQ(gem->priceText->text, "FREE (3)");
    EXPECT_EQ(Stock::GetCount(StaticIds::Wood), 10);
    // Wood has no counter on the shop's panel: its icons fly to the bag.
    EXPECT_TRUE(shop->Bag->IsShow());
    EXPECT_GT(ShopWindowManager::animStartCount(), 0);

    // 3. The first gold pack of its section is doubled; the gems pay for it.
    Stock::Add(StaticIds::Gem, 50, AnalResType::None);
    const int gemsBefore = Stock::GetCount(StaticIds::Gem);
    const int goldBefore = Stock::GetCount(StaticIds::Gold);
    auto* goldPack = View(shop, 1, ShopWindowTabType::CoinPacks, "gold_small");
    ASSERT_NE(goldPack, nullptr);
    shop->tabs->Page(1)->scrollRect->setVerticalNormalizedPosition(0.5f);
    RunFor(0.1);
    Tap(goldPack->purchaseButton.get());
    auto* confirm = WindowConfirm::Instance();
    ASSERT_TRUE(confirm && confirm->showable->IsShow());
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), goldBefore);  // nothing before the confirmation
    RunFor(0.3);
    Tap(confirm->confirmButton.get());

    // 4. Wallet, counters, bag and the analytics line.
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), goldBefore + 1000);
    EXPECT_EQ(Stock::GetCount(StaticIds::Gem), gemsBefore - 20);
    bool gemPumped = false, goldPumped = false;
    RunUntil(
        [&] {
            gemPumped = gemPumped || Pumping(StaticIds::Gem);
            goldPumped = goldPumped || Pumping(StaticIds::Gold);
            return gemPumped && goldPumped;
        },
        4);
    EXPECT_TRUE(gemPumped);
    EXPECT_TRUE(goldPumped);
    EXPECT_TRUE(RunUntil([] { return ShopWindowManager::animStartCount() == 0; }, 4));
    EXPECT_TRUE(RunUntil([&] { return !shop->Bag->IsShow(); }, 1));
    std::string line;
    for (const auto& e : MyAnalytics::SentEvents())
        if (e.id.rfind("ShopPurchase:", 0) == 0) line = e.id;
    EXPECT_EQ(line, "ShopPurchase:Game:ShopWindow:gold_small:" + std::to_string(QuestManager::GetCurrentQuestId()));

    // 5. Ten kills complete the next quest, which starts the timed offer on the equipment pack:
    // its icon shows on the menu and counts down.
    ASSERT_TRUE(RunUntil([] { return QuestManager::GetCurrentQuestId() == 112; }, 2));
    // The offer counts on the UTC clock: here it moves with the frames.
    engine::Clock::SetUnixSecondsSource([] { return 1'800'000'000.0 + engine::Time::unscaledTime(); });
    for (int i = 0; i < 10; ++i) QuestManager::Event("Enemy", "0", "Kill", 1, "");
    ASSERT_TRUE(RunUntil([] { return QuestManager::IsCompleteQuest(112); }, 2));
    ASSERT_TRUE(ShopOfferWindowManager::HasOffer("equipments_uncomon"));
    auto* offerIcon = engine::Find::ObjectOfType<ShopOfferHUDItem>();
    ASSERT_NE(offerIcon, nullptr);
    EXPECT_EQ(offerIcon->currProductId, "equipments_uncomon");
    const float leftAtStart = offerIcon->leftTime;
    const std::string textAtStart = offerIcon->timerText->text;
    RunFor(2.1);
    EXPECT_LT(offerIcon->leftTime, leftAtStart);
    EXPECT_NE(offerIcon->timerText->text, textAtStart);

    // 6. A new run finds the record as the purchase saved it.
    Restart();
    FreshStart();
    const auto& save = ShopWindowManager::GetSave();
    EXPECT_EQ(ShopWindowManager::GetWatchCountFreeDailyReward(StaticIds::Gem), 1);
    EXPECT_EQ(ShopWindowManager::GetWatchCountFreeDailyReward(StaticIds::Wood), 1);
    EXPECT_EQ(ShopWindowManager::GetWatchCountFreeDailyReward(StaticIds::Gold), 0);
    EXPECT_EQ(save.FirstX2BonusPurchases, std::vector<ShopWindowTabType>{ShopWindowTabType::CoinPacks});
    EXPECT_EQ(Stock::GetCount(StaticIds::Gem), gemsBefore - 20);
    EXPECT_TRUE(engine::Find::ObjectOfType<OpenShopWindow>(true)->showable->IsShow());
    const auto& offers = ShopOfferWindowManager::GetSave().StartShopOffers;
    ASSERT_EQ(offers.count("equipments_uncomon"), 1u);
    EXPECT_EQ(offers.at("equipments_uncomon").ShowCount, 1);
}

}  // namespace
}  // namespace qel::test
