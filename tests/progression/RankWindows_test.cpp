/*
 * Runs the panel and windows that show ranks against a ten-rank ladder, and checks texts, bar
 * fill, row states and reward layout. SetUp writes the ladder data, then each test calls Menus,
 * which sets the rating before it builds the menus. Rows are listed highest first, the reverse of
 * the data, so row 0 is General and row 9 is Recruit. After opening a window the tests run the
 * engine for a moment before they read it.
 */
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"
#include "progression/RankManager.h"
#include "progression/ui/RankRewardsPanel.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/RankRewardsContent.h"
#include "progression/windows/RankRewardsItem.h"
#include "progression/windows/RankRewardsWindow.h"
#include "tests/progression/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::test {
namespace {

// None, then the ten ranks at 50, 150, 250, ... 950; General gives three items, the others gold.
std::string Ladder() {
    const char* names[] = {"Recruit", "Grenadier", "Bomber", "Demolitionist", "Warlord",
                           "Destroyer", "Commander", "WarHero", "Legend", "General"};
    std::string rows = R"({"Type":"None","Count":0})";
    for (int i = 0; i < 10; ++i) {
        // Only the top rank pays several items, which gives NewRankWindow both of its layouts to
        // show: with a count and without.
        const bool top = i == 9;
        // Thresholds are 50 + 100 * i, so i = 4, Warlord, starts at 450 and i = 9, General, at
        // 950.
        rows += std::string(R"(,{"Type":")") + names[i] + R"(","Count":)" + std::to_string(50 + 100 * i) +
                R"(,"Sprite":"Badge)" + std::to_string(i) + R"(","RewardId":)" + (top ? "301" : "25") +
                R"(,"RewardCount":)" + (top ? "3" : "1") + "}";
    }
    return R"({"type":"RankDataManager","RankDatas":[)" + rows + "]}";
}

class RankWindowsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        assets().Write("Data/Entities/Managers/Ranks.json", ManagerJson(Ladder()));
    }
    void Menus(int rating) {
        // The rating goes in before the menus are built; at 0 nothing is added, which leaves the
        // player unranked.
        if (rating > 0) Stock::Add(StaticIds::Rating, rating, AnalResType::None);
        BuildMenus();
        panel = engine::Find::ObjectOfType<RankRewardsPanel>();
    }
    RankRewardsContent* OpenLadder() {
        WindowManager::OpenWindow(WindowType::RankRewardWindow);
        engine::Engine::RunSeconds(0.3);
        return Window<RankRewardsWindow>(WindowType::RankRewardWindow)->content.get();
    }
    RankRewardsPanel* panel = nullptr;
};

struct PanelRow {
    int rating;
    const char* title;
    const char* next;
    float fill;
};

class RankPanelRows : public RankWindowsTest, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(RankPanelRows, ShowsRankNextThresholdAndProgress) {
    const auto row = GetParam();
    Menus(row.rating);
    engine::Engine::RunSeconds(0.2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentTitle->text, row.title);
    EXPECT_EQ(panel->nextText->text, row.next);
    EXPECT_NEAR(panel->progressBar->fillAmount(), row.fill, 1e-3);
}

// At 100 the bar is (100 - 50) / (150 - 50) = 0.5, while the text shows the raw 100/150. At the
// top the last threshold is its own goal.
INSTANTIATE_TEST_SUITE_P(Rows, RankPanelRows,
                         ::testing::Values(PanelRow{0, "Unranked", "0/50", 0}, PanelRow{49, "Unranked", "49/50", 0.98f},
                                           PanelRow{100, "Recruit", "100/150", 0.5f},
                                           PanelRow{950, "General", "950/950", 1}));

TEST_F(RankWindowsTest, PanelOpensTheLadder) {
    Menus(0);
    Tap(panel->button.get());
    engine::Engine::RunSeconds(0.1);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::RankRewardWindow));
}

struct LadderRow {
    int rating;
    int nextRow;  // the row of the next rank, highest first
    // The bar's end value depends on the next row, not on the rating within the rank. Each row up
    // adds 0.1025, so from 0.0625 at row 8 it reaches 0.0625 + 4 * 0.1025 = 0.4725 at row 4. Below
    // the first rank it is slightly negative, and the top rank has a full 1.
    float target;
};

class RankLadderRows : public RankWindowsTest, public ::testing::WithParamInterface<LadderRow> {};

TEST_P(RankLadderRows, RowsAndBarFollowTheNextRank) {
    const auto row = GetParam();
    Menus(row.rating);
    auto* ladder = OpenLadder();
    ASSERT_EQ(ladder->rows().size(), 10u);
    EXPECT_EQ(ladder->rows()[0]->CurrRankType, RankType::General);
    EXPECT_EQ(ladder->rows()[9]->CurrRankType, RankType::Recruit);
    EXPECT_NEAR(ladder->progressTarget(), row.target, 1e-4);
    for (int i = 4; i < 10; ++i) {
        // Rows below the next rank are already earned. For rating 60 the next row is 8, so only
        // row 9 is Taken.
        const auto expected = i > row.nextRow ? RankRewardsItem::State::Taken : RankRewardsItem::State::NotTaken;
        EXPECT_EQ(ladder->rows()[static_cast<std::size_t>(i)]->state(), expected) << "row " << i;
    }
    // The four top rows have a state of their own, Gold. At 950 only row 0 turns to Taken; rows 1
    // to 3 stay Gold although their ranks are held.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ladder->rows()[static_cast<std::size_t>(i)]->state(),
                  row.rating >= 950 && i == 0 ? RankRewardsItem::State::Taken : RankRewardsItem::State::Gold);
}

// Unranked: the next rank is Recruit, the bottom row. Recruit held: Grenadier, row 8.
// Warlord held (450): Destroyer, row 4. General at its threshold: the top row taken, a full bar.
INSTANTIATE_TEST_SUITE_P(Rows, RankLadderRows,
                         ::testing::Values(LadderRow{0, 9, -0.0400f}, LadderRow{60, 8, 0.0625f},
                                           LadderRow{450, 4, 0.4725f}, LadderRow{950, 0, 1}));

TEST_F(RankWindowsTest, ALadderLongerThanItsRowsFillsTheRowsAndLogsTheRest) {
    // Ten ranks for nine rows.
    Menus(0);
    auto* window = Window<RankRewardsWindow>(WindowType::RankRewardWindow);
    auto* content = window->content.get();
    auto rows = content->gameObject()->GetComponentsInChildren<RankRewardsItem>();
    ASSERT_EQ(rows.size(), 10u);
    // Removed at once, so that the Init below already finds nine rows.
    engine::DestroyImmediate(rows.back()->gameObject());
    engine::LogCapture log;
    content->Init();
    EXPECT_EQ(content->rows().size(), 9u);
    // Ranks are placed from the highest down, so the one left without a row is the lowest.
    EXPECT_TRUE(log.Contains("no row for rank 0"));
    EXPECT_EQ(content->rows()[0]->CurrRankType, RankType::General);
}

TEST_F(RankWindowsTest, ScrollToKeepsWithinTheContent) {
    Menus(0);
    auto* ladder = OpenLadder();
    auto* scroll = ladder->scrollRect.get();
    ladder->ScrollTo(0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // the top row: offset clamped to 0
    ladder->ScrollTo(9);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);  // the bottom: clamped to the span
}

TEST_F(RankWindowsTest, NewRankWindowShowsTheRankAndItsReward) {
    Menus(950);
    // The data passed is empty, so title, badge and reward have to come from the rating in the
    // stock.
    NewRankWindow::OpenWindowData({});
    engine::Engine::RunSeconds(0.1);
    auto* window = Window<NewRankWindow>(WindowType::NewRankWindow);
    EXPECT_EQ(window->titleText->text, "General");
    EXPECT_EQ(window->ratingText->text, "950");
    EXPECT_EQ(window->badgeImage->sprite, "Badge9");
    EXPECT_TRUE(window->rewardCountText->gameObject()->activeSelf());  // three items
    EXPECT_EQ(window->rewardCountText->text, "3");
    auto* rt = engine::RectOf(window->rewardImage->gameObject());
    // With a count shown the picture is 270 high and sits at 36.6; a single reward gets 200.
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 270);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 36.6f);
}

TEST_F(RankWindowsTest, NewRankWindowHidesTheCountOfASingleReward) {
    Menus(60);
    NewRankWindow::OpenWindowData({});
    engine::Engine::RunSeconds(0.1);
    auto* window = Window<NewRankWindow>(WindowType::NewRankWindow);
    EXPECT_EQ(window->titleText->text, "Recruit");
    EXPECT_FALSE(window->rewardCountText->gameObject()->activeSelf());
    // The text and its backing are separate objects, so both have to be hidden.
    EXPECT_FALSE(window->rewardCountBack->activeSelf());
    EXPECT_FLOAT_EQ(engine::RectOf(window->rewardImage->gameObject())->sizeDelta().y, 200);
}

}  // namespace
}  // namespace qel::test
