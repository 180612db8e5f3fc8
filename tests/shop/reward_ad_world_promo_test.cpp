/*
 * These tests drive the reward promo that opens in the world: its place and camera facing, its
 * grid of reward cells, and the buttons that end in an action. The fixture writes two resource
 * entities, builds the promo and keeps raw pointers to the controller and its window. Tests then
 * fill content through the controller, call the window's click handlers directly and read the
 * widgets back. Running an action closes the window and clears what it held, so content and
 * buttons are set before the window is opened.
 */
#include "battle/props/AlwaysLookAtCamera.h"
#include "engine/Time.h"
#include "shop/ads/AdsManager.h"
#include "shop/ads/ShopAdFacade.h"
#include "shop/promo/RewardAdWorldPromoItem.h"
#include "shop/promo/RewardAdWorldPromoWindow.h"
#include "shop/promo/RewardAdWorldPromoWindowController.h"
#include "shop/scenes/OffersUI.h"
#include "support/TestAdProvider.h"
#include "ui/widgets/WatchRewardedButton.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qel::RarityType;
using qel::RewardAdWorldPromoItem;
using qel::RewardAdWorldPromoWindowController;

// The fixture gives this resource a rarity component and leaves gold without one, so one grid can
// show both a rarity border and the default border.
constexpr int kRareThing = 501;
constexpr int kGold = 25;

class WorldPromoTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The entity files are on disk before the promo is built and filled, because the Rare
        // border can come from nowhere but this JSON.
        assets = std::make_unique<qel::test::TempAssets>();
        assets->Write("Data/Entities/Resource/Rare.json",
                      qel::test::EntityJson(kRareThing, "Resource", "Rare",
                                            R"([{"type":"RarityTypeComponent","RarityType":"Rare"}])"));
        assets->Write("Data/Entities/Resource/Gold.json", qel::test::EntityJson(kGold, "Resource", "Gold"));
        promo = qel::BuildRewardAdWorldPromo();
        window = promo->window.get();
        Run(0.05);
    }
    // The base tears down first, while the temporary assets still exist, and the folder goes after
    // it.
    void TearDown() override {
        WidgetsTest::TearDown();
        assets.reset();
    }
    // Counts cells that are switched on instead of taking the size of items(), so a cell that is
    // kept but put away does not count. The window need not be open for this.
    int ActiveRewards() const {
        int n = 0;
        for (const auto& item : window->items()) n += item->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<qel::test::TempAssets> assets;
    RewardAdWorldPromoWindowController* promo = nullptr;
    qel::RewardAdWorldPromoWindow* window = nullptr;
};

TEST(WorldPromoItem, BorderFollowsRarity) {
    // The nullopt row is the case of no rarity: it has a blue of its own and does not fall back to
    // Common's grey.
    const std::pair<std::optional<RarityType>, engine::Color32> rows[] = {
        {RarityType::Common, {180, 180, 180, 255}},  {RarityType::Uncommon, {112, 204, 67, 255}},
        {RarityType::Rare, {122, 180, 255, 255}},    {RarityType::Mythic, {116, 0, 255, 255}},
        {RarityType::Legendary, {255, 233, 0, 255}}, {RarityType::Epic, {255, 0, 0, 255}},
        {std::nullopt, {28, 181, 255, 255}},
    };
    for (const auto& [rarity, colour] : rows) EXPECT_EQ(RewardAdWorldPromoItem::BorderColor(rarity), colour);
}

TEST_F(WorldPromoTest, OpensAboveItsObjectFacingTheCameraAndFound) {
    EXPECT_EQ(RewardAdWorldPromoWindowController::Instance(), promo);
    EXPECT_FALSE(promo->IsWindowOpen());
    // The window is placed 3 above the object it belongs to: y = 0 here gives 3 below, while x and
    // z pass through unchanged.
    promo->OpenWindowData({4, 0, -2});
    EXPECT_TRUE(promo->IsWindowOpen());
    EXPECT_TRUE(promo->lookAtCamera->enabled());
    const auto p = promo->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(p.z, -2);
    promo->CloseWindow();
    EXPECT_FALSE(promo->IsWindowOpen());
    EXPECT_FALSE(promo->lookAtCamera->enabled());
}

TEST_F(WorldPromoTest, RewardGridShowsOneCellPerRewardInOrder) {
    // 501 is inserted before 25, so a map sorted by key would put gold first. The border checks
    // below rely on insertion order: cell 0 is the rare thing, cell 1 is gold.
    promo->UpdateContent("Chest", qel::OrderedMap<int, int>{{kRareThing, 2}, {kGold, 1500}});
    EXPECT_EQ(window->titleText->text, "Chest");
    EXPECT_EQ(ActiveRewards(), 2);
    EXPECT_FLOAT_EQ(window->rewardsGrid->transform()->localScale().x, 1.45f);
    const auto& first = *window->items()[0];
    const auto& second = *window->items()[1];
    EXPECT_EQ(first.borderImage->color, engine::Color(engine::Color32{122, 180, 255, 255}));
    EXPECT_EQ(second.borderImage->color, engine::Color(RewardAdWorldPromoItem::DefaultBorderColor));
    EXPECT_EQ(second.countText->text, "1.5K");

    // A second fill replaces the first, giving 4 active cells and not 6. The grid also shrinks
    // from 1.45 to 1.2 for the larger number of cells. The three ids after gold have no entity
    // file from the fixture, yet they still get cells.
    promo->UpdateContent("More", qel::OrderedMap<int, int>{{kGold, 1}, {kGold + 1, 1}, {kGold + 2, 1}, {kGold + 3, 1}});
    EXPECT_EQ(ActiveRewards(), 4);
    EXPECT_FLOAT_EQ(window->rewardsGrid->transform()->localScale().x, 1.2f);
}

TEST_F(WorldPromoTest, AnActionButtonRunsOnceAndCloses) {
    int free = 0, bought = 0;
    promo->UpdateContent("Gift", "Take it", std::nullopt, 0);
    EXPECT_FALSE(window->countText->enabled());
    // Both buttons are armed at once to show that running one drops the other's action as well as
    // its own.
    promo->UpdateFreeButton([&] { ++free; }, "Take");
    promo->UpdatePurchaseButton([&] { ++bought; }, qel::Cost(kGold, 10));
    promo->OpenWindow();
    EXPECT_EQ(window->freeButtonText->text, "Take");
    window->OnFreeButtonClick();
    // The first click ran the action, closed the window and cleared it, so this one finds nothing
    // to run and the count stays at 1.
    window->OnFreeButtonClick();
    EXPECT_EQ(free, 1);
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(promo->IsWindowOpen());
    // Cleared by the close: nothing left to run, every part put away.
    window->OnPurchaseButtonClick();
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(window->freeButton->gameObject()->activeSelf());
    EXPECT_FALSE(window->purchaseButton->gameObject()->activeSelf());
    EXPECT_FALSE(window->singleReward->activeSelf());
}

TEST_F(WorldPromoTest, WatchButtonCompletesIntoItsActionOnAReadyProvider) {
    auto ads = std::make_shared<qel::test::TestAdProvider>();
    qel::AdsManager::SetProvider(ads);
    // The provider and the facade are in place before the button is filled and pressed, since the
    // click goes through them to reach the test provider.
    qel::WatchRewardedButton::SetAdFacade(std::make_shared<qel::ShopAdFacade>());
    int watched = 0;
    promo->UpdateRewardButton([&] { ++watched; }, "promo", std::nullopt, "Watch", true);
    EXPECT_TRUE(window->rewardedButtonOne->gameObject()->activeSelf());
    EXPECT_FALSE(window->rewardedButton->gameObject()->activeSelf());
    promo->OpenWindow();
    // With its defaults the provider is ready and reports a fully watched ad inside the call, so
    // the action has run and the window has closed by the next line, with no frame between.
    window->rewardedButtonOne->OnClick();
    EXPECT_EQ(ads->lastPlacement, "promo");
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(promo->IsWindowOpen());
}

}  // namespace
