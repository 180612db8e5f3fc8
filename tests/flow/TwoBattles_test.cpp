// A fresh install plays two won battles through the real start-up and menus: a rank after
// the first, a chest after the second, the quests following the wallet, and a restart that
// finds everything where it was.
#include "battle/flow/InGameManager.h"
#include "core/flow/GameManager.h"
#include "core/app/ApplicationLoader.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "flow/FlowTestSupport.h"
#include "inventory/InventoryManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/OneOfThreeSaveManager.h"
#include "progression/QuestManager.h"
#include "progression/RankManager.h"
#include "progression/ui/OneThreeRewardPanel.h"
#include "progression/ui/RankRewardsPanel.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/OneOfThreeRewardsWindow.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

constexpr int kGold = 25;
constexpr int kFirstQuest = 90;  // collect 100 gold

class TwoBattles : public Flow {
protected:
    void Launch() {
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 3));
    }
    // A battle started as the menu's search starts one, won at once, and its result window
    // left through Continue.
    void WinAndContinue() {
        GameManager::OnTap();
        ASSERT_TRUE(GameManager::IsGameStarted());
        InGameManager::FakeWin();
        ASSERT_TRUE(RunUntil([] { return WindowManager::IsWindowOpen(WindowType::VictoryDefeatWindow); }, 2));
        auto* result = WindowManager::GetWindow<VictoryDefeatWindow>(WindowType::VictoryDefeatWindow);
        ASSERT_NE(result, nullptr);
        result->continueButton->onClick.Invoke();
        engine::Engine::Frame();
    }
    static std::size_t FlyingIcons() { return engine::Find::ObjectsOfType<FlyAnimItem>().size(); }
    // Whole items held, across every kind.
    static int Items() { return static_cast<int>(InventoryManager::GetInventoryItems().size()); }
    // The current quest's count follows the gold collected until it is done.
    static void ExpectFirstQuestFollowsGold(int collected) {
        if (collected >= 100) {
            EXPECT_TRUE(QuestManager::IsCompleteQuest(kFirstQuest) || QuestManager::GetCurrentQuestId() != kFirstQuest);
            return;
        }
        ASSERT_EQ(QuestManager::GetCurrentQuestId(), kFirstQuest);
        EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, collected);
    }
};

TEST_F(TwoBattles, ARankAfterTheFirstWinAChestAfterTheSecondAndARestartKeepsThem) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsWindowOpen(WindowType::BattleWindow); }, 5));
    ASSERT_EQ(RankManager::GetPlayerRank(), RankType::None);
    const int gold0 = Stock::GetCount(kGold);
    ExpectFirstQuestFollowsGold(0);

    // First win: Continue shows the new rank first; the battle's icons fly only once it is
    // claimed.
    WinAndContinue();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::NewRankWindow));
    EXPECT_EQ(RankManager::GetPlayerRank(), RankType::Recruit);
    EXPECT_EQ(FlyingIcons(), 0u);
    auto* rankWindow = WindowManager::GetWindow<NewRankWindow>(WindowType::NewRankWindow);
    ASSERT_NE(rankWindow, nullptr);
    rankWindow->claimButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([] { return FlyingIcons() > 0; }, 1));
    ASSERT_TRUE(RunUntil([] { return FlyingIcons() == 0; }, 5));
    auto* rankPanel = engine::Find::ObjectOfType<RankRewardsPanel>();
    ASSERT_NE(rankPanel, nullptr);
    EXPECT_EQ(rankPanel->currentTitle->text, "Recruit");
    const int gold1 = Stock::GetCount(kGold);
    EXPECT_GT(gold1, gold0);
    ExpectFirstQuestFollowsGold(gold1 - gold0);

    // Second win: no new rank, the chest is full and shakes; its tap grants three cards.
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 3));
    WinAndContinue();
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::NewRankWindow));
    auto* chest = engine::Find::ObjectOfType<OneThreeRewardPanel>();
    ASSERT_NE(chest, nullptr);
    engine::Engine::RunSeconds(0.3);
    EXPECT_EQ(chest->progressText->text, "2 <color=#ffffff>/ 2</color>");
    EXPECT_TRUE(chest->IsAnimating());
    ASSERT_TRUE(RunUntil([] { return FlyingIcons() == 0; }, 5));
    const int goldBeforeChest = Stock::GetCount(kGold);
    const int itemsBeforeChest = Items();
    chest->button->onClick.Invoke();
    engine::Engine::RunSeconds(0.1);
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::OneOfThreeRewardsWindow));
    auto* cards = WindowManager::GetWindow<OneOfThreeRewardsWindow>(WindowType::OneOfThreeRewardsWindow);
    ASSERT_EQ(cards->items().size(), 3u);
    EXPECT_FALSE(OneOfThreeManager::CanClaimReward());
    // Each card is gold or one item; at most one is gold.
    const int newItems = Items() - itemsBeforeChest;
    const bool goldCard = Stock::GetCount(kGold) > goldBeforeChest;
    EXPECT_EQ(newItems + (goldCard ? 1 : 0), 3);

    // A new run on the same data finds the same progress.
    const int gold = Stock::GetCount(kGold);
    const int items = Items();
    const int questId = QuestManager::GetCurrentQuestId();
    const int questCount = QuestManager::GetCurrentQuestSave()->Count;
    const int chests = OneOfThreeSaveManager::GetSave();
    ApplicationLoader::CallSaveEvent();
    Restart();
    Launch();
    EXPECT_EQ(RankManager::GetPlayerRank(), RankType::Recruit);
    EXPECT_EQ(Stock::GetCount(kGold), gold);
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(QuestManager::GetCurrentQuestId(), questId);
    EXPECT_EQ(QuestManager::GetCurrentQuestSave()->Count, questCount);
    EXPECT_EQ(OneOfThreeSaveManager::GetSave(), chests);
    EXPECT_FALSE(OneOfThreeManager::CanClaimReward());
}

}  // namespace
}  // namespace qel::test
