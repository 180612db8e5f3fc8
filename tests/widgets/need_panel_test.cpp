/*
 * Raises window open and close events by hand and checks which counters the resource panel shows,
 * how it lays them out and whether it listens to the wallet. The fixture builds the panel into the
 * base scene and answers its top-window query from the top field, which Close sets before it
 * raises the event. Open leaves that field alone, so only closing tells the panel what lies
 * beneath. Wallet changes go through Stock, whose events the panel should hear exactly once while
 * it is shown and not at all after the last window closes.
 */
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/widgets/WidgetsScene.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"
#include "ui/windows/WindowManager.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using qel::StaticIds;
using qel::Stock;
using qel::WindowsNeedResourcePanel;
using qel::WindowType;

class NeedPanelTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        panel = qel::BuildWidgetsIntoBaseScene(canvas());
        WindowsNeedResourcePanel::SetTopWindowQuery([this] { return top; });
    }
    static void Open(WindowType w) { qel::WindowManager::OnOpenWindow().Invoke(w); }
    // The new top is stored first because the panel's close handler asks for it while the event is
    // being raised; set afterwards, the panel would restore from the previous answer.
    void Close(WindowType w, std::optional<WindowType> nowOnTop) {
        top = nowOnTop;
        qel::WindowManager::OnCloseWindow().Invoke(w);
    }
    // The panel's own handlers on a wallet event.
    std::size_t WalletSubscriptions(const engine::Event<int, int>& e) const {
        auto entries = e.Snapshot();
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const auto& x) { return x.key.owner == panel; }));
    }
    // The panel keeps a fixed set of counter items and switches them on and off, so the active
    // ones are the ones in use.
    int ShownCounters() const {
        int n = 0;
        for (auto& item : panel->items())
            if (item->gameObject()->activeSelf()) ++n;
        return n;
    }
    bool Shown() const { return panel->showable->IsShow(); }

    WindowsNeedResourcePanel* panel = nullptr;
    std::optional<WindowType> top;
};

struct LayoutCase {
    WindowType window;
    std::vector<int> resources;
    float spacing;
};

TEST_F(NeedPanelTest, RowSpacingAndBackgroundFollowTheWindowsResources) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(WindowsNeedResourcePanel::Instance(), panel);
    ASSERT_EQ(panel->items().size(), 4u);
    const float w = panel->itemWidth();
    EXPECT_GT(w, 0);

    // The order matters: the four-token window comes before those with two and one resources, so a
    // counter left on from a fuller row would show up in the count. Only the four-counter row uses
    // the tighter spacing.
    const LayoutCase cases[] = {
        {WindowType::WeaponsWindow, {StaticIds::Gold, StaticIds::WeaponBlueprint}, 37},
        {WindowType::PlayerClassUpgradeWindow,
         {StaticIds::CommonUpgradeToken, StaticIds::RareUpgradeToken, StaticIds::MythicUpgradeToken,
          StaticIds::LegendaryUpgradeToken},
         22.6f},
        {WindowType::ShopWindow, {StaticIds::Gem, StaticIds::Gold}, 37},
        {WindowType::PlayerSpellCraftWindow, {StaticIds::CraftScroll}, 37},
    };
    Stock::Add(StaticIds::Gold, 1500, qel::AnalResType::None);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.window));
        Open(c.window);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(panel->currResIds(), c.resources);
        EXPECT_FLOAT_EQ(panel->grid->spacing, c.spacing);
        EXPECT_EQ(ShownCounters(), static_cast<int>(c.resources.size()));
        // The background is 120 wide plus an item width and 10 for each counter: 140 + 2w for two
        // resources, 160 + 4w for four.
        EXPECT_FLOAT_EQ(panel->back->sizeDelta().x, 120 + (w + 10) * static_cast<float>(c.resources.size()));
        for (std::size_t i = 0; i < c.resources.size(); ++i) {
            auto* item = panel->GetItem(c.resources[i]);
            // Counters are filled from the first item on in the order of the window's list, so a
            // lookup by resource and one by index must meet at the same item.
            ASSERT_EQ(item, panel->items()[i].get());
            EXPECT_EQ(item->currId(), c.resources[i]);
        }
    }
    // Going back to a window without gems must also drop the gem counter from the lookup, though
    // the shop row used it a moment ago.
    Open(WindowType::WeaponsWindow);
    ASSERT_NE(panel->GetItem(StaticIds::Gold), nullptr);
    EXPECT_EQ(panel->GetItem(StaticIds::Gold)->countText->text, "1.5K");
    EXPECT_EQ(panel->GetItem(StaticIds::Gem), nullptr);
}

TEST_F(NeedPanelTest, WalletChangesRefreshAndPumpTheChangedCounter) {
    Open(WindowType::InventoryItemInfoWindow);
    auto* gold = panel->GetItem(StaticIds::Gold);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->countText->text, "0");
    Stock::Add(StaticIds::Gold, 40, qel::AnalResType::None);
    EXPECT_EQ(gold->countText->text, "40");
    // Samples the pump twice: at 0.3 seconds the counter is still enlarged, and by 0.6 it has to
    // be back at its normal scale, so repeated changes don't leave it larger.
    Run(0.3);
    EXPECT_GT(gold->transform()->localScale().x, 1.1f) << "pumped";
    Run(0.3);
    EXPECT_NEAR(gold->transform()->localScale().x, 1, 1e-5);
}

// A window without a row hides the panel but must not lose the way back: closing it brings up the
// row of whichever window the query names, and no window at all means hidden.
TEST_F(NeedPanelTest, WindowsOutsideTheTableHideItAndClosingRestoresTheOneBelow) {
    Open(WindowType::WeaponsWindow);
    Open(WindowType::SettingsWindow);
    EXPECT_FALSE(Shown());
    Close(WindowType::SettingsWindow, WindowType::WeaponsWindow);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->currResIds(), (std::vector<int>{StaticIds::Gold, StaticIds::WeaponBlueprint}));

    Close(WindowType::WeaponsWindow, std::nullopt);
    EXPECT_FALSE(Shown());
}

TEST_F(NeedPanelTest, DynamicWindowKeepsThePreviousWindowsResources) {
    Open(WindowType::ShopWindow);
    Open(WindowType::CollectableInfoWindow);  // has no row of its own
    EXPECT_FALSE(Shown());
    // By now two windows without a row have opened since the shop, so the shop's resources must be
    // remembered past both for the next close to bring them back.
    Open(WindowType::SettingsWindow);

    Close(WindowType::SettingsWindow, WindowType::CollectableInfoWindow);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->currResIds(), (std::vector<int>{StaticIds::Gem, StaticIds::Gold}));
    // Restoring a remembered row subscribes like an ordinary open, and must not add a second
    // handler.
    EXPECT_EQ(WalletSubscriptions(Stock::OnAddResource()), 1u);

    // The same close over an ordinary window asks that window's own row.
    Open(WindowType::SettingsWindow);
    Close(WindowType::SettingsWindow, WindowType::InventoryItemInfoWindow);
    EXPECT_EQ(panel->currResIds(), (std::vector<int>{StaticIds::Gold}));
}

TEST_F(NeedPanelTest, ManyOpenAndCloseCyclesLeaveOneWalletSubscription) {
    // Each round opens the shop twice but closes it once, so opens and closes don't balance. A
    // panel that subscribed on each open and unsubscribed on each close would gain handlers round
    // after round.
    for (int i = 0; i < 25; ++i) {
        Open(WindowType::WeaponsWindow);
        Open(WindowType::ShopWindow);
        Open(WindowType::ShopWindow);
        Close(WindowType::ShopWindow, WindowType::WeaponsWindow);
        ASSERT_EQ(WalletSubscriptions(Stock::OnAddResource()), 1u);
        ASSERT_EQ(WalletSubscriptions(Stock::OnTakeResource()), 1u);
    }
    auto* gold = panel->GetItem(StaticIds::Gold);
    ASSERT_NE(gold, nullptr);
    Stock::Add(StaticIds::Gold, 5, qel::AnalResType::None);
    EXPECT_EQ(gold->countText->text, "5");

    Close(WindowType::WeaponsWindow, std::nullopt);
    EXPECT_EQ(WalletSubscriptions(Stock::OnAddResource()), 0u);
    EXPECT_EQ(WalletSubscriptions(Stock::OnTakeResource()), 0u);
    // The wallet is back at 0 here, yet the hidden counter keeps its old "5", which shows that no
    // handler ran.
    Stock::Take(StaticIds::Gold, 5, qel::AnalResType::None);
    EXPECT_EQ(gold->countText->text, "5") << "no longer listening";
}

TEST_F(NeedPanelTest, BuilderPlacesFlyTargetsForTheRewardResources) {
    auto targets = engine::Find::ObjectsOfType<qel::FlyResourceTarget>();
    ASSERT_FALSE(targets.empty());
    for (int id : {StaticIds::Gold, StaticIds::Gem, StaticIds::Rating}) {
        SCOPED_TRACE(id);
        // Exactly one target may claim each resource; a second one for the same id fails this as
        // surely as none.
        EXPECT_EQ(std::count_if(targets.begin(), targets.end(), [&](auto* t) { return t->ContainsResId(id); }), 1);
    }
    EXPECT_TRUE(engine::Templates::IsRegistered(qel::FlyAnimItem::kTemplateId));
    EXPECT_EQ(qel::FlyResourcesAnim::parentCanvas(), canvas());
}

}  // namespace

namespace {

// The panel reaches the shop only through the opener the shop registers; a tap on a counter
// passes the counter's own resource.
TEST_F(NeedPanelTest, ACounterTapOpensTheShopThroughTheRegisteredOpener) {
    std::vector<int> opened;
    WindowsNeedResourcePanel::SetShopOpener([&](int id) { opened.push_back(id); });
    Open(WindowType::ShopWindow);
    // Settings was never opened here; its close event only makes the panel ask for the top window
    // and show the shop's row again.
    Close(WindowType::SettingsWindow, WindowType::ShopWindow);
    ASSERT_EQ(panel->currResIds(), (std::vector<int>{StaticIds::Gem, StaticIds::Gold}));
    // Tapped in reverse, second counter then first, so the recorded ids come out as Gold, Gem and
    // can't match by following the row's order.
    panel->items()[1]->OnItemButtonClick();
    panel->items()[0]->OnItemButtonClick();
    EXPECT_EQ(opened, (std::vector<int>{StaticIds::Gold, StaticIds::Gem}));

    // Clearing the opener also drops its reference to the local vector, which would otherwise
    // outlive this test in the panel's static hook.
    WindowsNeedResourcePanel::SetShopOpener({});
    panel->items()[0]->OnItemButtonClick();  // nothing registered: only the punch
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
