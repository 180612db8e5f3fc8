/*
 * Follows the one-of-three reward chests from the battle that earns them to the window that hands
 * them out. Finish plays a battle's end, and every second win stores a chest under its win number
 * with that battle's experience. GenerateRewardDatas turns the oldest waiting chest into three
 * cards, and OnClaimReward grants cards and marks that chest claimed. The services keep shared
 * state, so tests that reload it save first, reset the engine and then set the asset and data
 * folders again.
 */
#include "battle/flow/InGameManager.h"
#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelResult.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "inventory/InventoryManager.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/OneOfThreeSaveManager.h"
#include "progression/ui/OneThreeRewardPanel.h"
#include "progression/windows/OneOfThreeRewardItem.h"
#include "progression/windows/OneOfThreeRewardsWindow.h"
#include "tests/progression/MenuTestSupport.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

constexpr int kGold = StaticIds::Gold;

int ItemsOf(int entity) {
    int n = 0;
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) n += item.Id == entity ? 1 : 0;
    return n;
}

class ChestTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The equipment list goes to disk before the manager starts, as its data is read once.
        Equipment(R"([301, 302])");
        OneOfThreeManager::Initialization();  // as the start-up does
    }
    void Equipment(const std::string& list) {
        assets().Write("Data/Entities/Managers/Chest.json",
                       ManagerJson(R"({"type":"OneOfTreeRewardManagerData","OneOfTreeEquipmentRewards":)" + list + "}"));
    }
    // One battle's end as the battle flow raises it, after the level flow built the result.
    static void Finish(bool won, float experience = 10) {
        // The address of this local is the handler's key, used again in Remove.
        const int tag = 0;
        GameManager::OnFillLevelResult().Add(&tag, [=](LevelResult& result) {
            result.IsComplete = won;
            result.LevelExperience = experience;
        });
        GameManager::FinishLevel();
        // Taken off again so that the next Finish fills its result from its own handler alone.
        GameManager::OnFillLevelResult().Remove(&tag);
        InGameManager::OnFinishLevel().Invoke();
    }
    static std::vector<int> ChestWins() {
        std::vector<int> wins;
        // Reads the stored record, not the live manager, so Persist has to come first.
        auto save = SaveLoadDataManager::Load<OneOfThreeSave>(OneOfThreeSave::SaveKey);
        for (const auto& e : save.WinsToExp) wins.push_back(e.Key);
        return wins;
    }
    static void Persist() {
        SaveLoadDataManager::Save("QuestManagerSave", "{}");  // the store's validity marker
        ApplicationLoader::CallSaveEvent();
    }
};

// Whichever service a scene touches first, chests land on the even wins.
TEST_F(ChestTest, ChestsComeEverySecondWinWhoeverIsTouchedFirst) {
    for (bool countsFirst : {false, true}) {
        // Each round starts from a reset engine and a new data folder, so no wins carry over.
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(MakeTempDataDir());
        engine::Resources::SetRoot(assets().Root());
        if (countsFirst)
            MatchmakingSaveManager::GetWinsCount();
        else
            OneOfThreeManager::CanClaimReward();
        // Two wins, a loss, two wins, with the chests on 2 and 4: the loss neither counts nor
        // breaks the run.
        for (bool won : {true, true, false, true, true}) Finish(won, 22);
        Persist();
        EXPECT_EQ(ChestWins(), (std::vector<int>{2, 4})) << "counts touched first: " << countsFirst;
        EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 4);
    }
}

TEST_F(ChestTest, ChestsAreClaimedOldestFirstAndTheProgressFollows) {
    // Wins 2 and 4 bring chests, worth 22 and 5 experience, so the gold on a card tells which one
    // was opened.
    for (int i = 0; i < 4; ++i) Finish(true, i == 1 ? 22.f : 5.f);
    std::vector<int> claimed;
    OneOfThreeManager::OnOneOfThreeRewardsClaim().Add(this, [&](int w) { claimed.push_back(w); });
    // Four wins are unclaimed, yet the progress is capped at the 2 needed.
    EXPECT_EQ(OneOfThreeManager::GetWinsCountToReward(), (std::pair{2, 2}));
    auto cards = OneOfThreeManager::GenerateRewardDatas();
    ASSERT_TRUE(cards.has_value());
    for (const auto& card : *cards) {
        // A chest may hold no gold card, so the amount is checked only if one is there: 22 * 10 =
        // 220, where win 4 would give 50.
        if (card.Id == kGold) {
            EXPECT_EQ(card.Count, 220);  // the chest of win 2, worth 22 experience
        }
    }
    OneOfThreeManager::OnClaimReward(*cards);
    EXPECT_EQ(OneOfThreeSaveManager::GetSave(), 2);
    // Counted from the claimed win: 4 - 2 = 2, so the second chest is ready at once.
    EXPECT_EQ(OneOfThreeManager::GetWinsCountToReward(), (std::pair{2, 2}));
    EXPECT_TRUE(OneOfThreeManager::CanClaimReward());
    OneOfThreeManager::OnClaimReward(*OneOfThreeManager::GenerateRewardDatas());
    EXPECT_EQ(OneOfThreeSaveManager::GetSave(), 4);
    EXPECT_EQ(claimed, (std::vector<int>{2, 4}));
    EXPECT_FALSE(OneOfThreeManager::CanClaimReward());
    // With no chest waiting there are no cards, only an empty optional.
    EXPECT_FALSE(OneOfThreeManager::GenerateRewardDatas().has_value());
    EXPECT_EQ(OneOfThreeManager::GetWinsCountToReward(), (std::pair{2, 0}));
}

TEST_F(ChestTest, ALossChangesNothing) {
    Finish(true);
    Finish(false);
    EXPECT_FALSE(OneOfThreeManager::CanClaimReward());
    // One win of the two needed; the loss adds none and takes none away.
    EXPECT_EQ(OneOfThreeManager::GetWinsCountToReward(), (std::pair{2, 1}));
}

TEST_F(ChestTest, CardsHoldAtMostOneGoldCardAndEquipmentFromTheList) {
    // The chest is stored directly, without battles, and is not claimed, so each seed draws from
    // the same one.
    OneOfThreeSaveManager::SaveChest(2, 22.5f);
    int withGold = 0;
    std::vector<int> goldPositions(3, 0);
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        engine::Random::InitState(seed);
        auto cards = *OneOfThreeManager::GenerateRewardDatas();
        ASSERT_EQ(cards.size(), 3u);
        int gold = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].Id == kGold) {
                ++gold;
                ++goldPositions[i];
                EXPECT_EQ(cards[i].Count, 225);  // 22.5 x 10
            } else {
                EXPECT_TRUE(cards[i].Id == 301 || cards[i].Id == 302) << cards[i].Id;
                EXPECT_EQ(cards[i].Count, 1);
            }
        }
        ASSERT_LE(gold, 1);
        withGold += gold;
    }
    // Three chests in four have gold, shuffled to any place.
    EXPECT_GT(withGold, 260);
    // The expected number is 400 * 3/4 = 300, with a spread of about 9, so 260 to 340 leaves wide
    // room.
    EXPECT_LT(withGold, 340);
    // About 300 gold cards over three places give some 100 each.
    for (int n : goldPositions) EXPECT_GT(n, 50);
}

// An empty list leaves gold as the fallback for all three cards, each worth 3 * 10 = 30, so the
// limit of one gold card does not hold here.
TEST_F(ChestTest, WithNoEquipmentListedEveryCardIsGold) {
    Equipment("[]");
    engine::Engine::ResetAll();  // the data is read once
    engine::Resources::SetRoot(assets().Root());
    engine::Storage::SetDataDir(dataDir());
    OneOfThreeSaveManager::SaveChest(2, 3);
    auto cards = *OneOfThreeManager::GenerateRewardDatas();
    for (const auto& card : cards) {
        EXPECT_EQ(card.Id, kGold);
        EXPECT_EQ(card.Count, 30);
    }
}

TEST_F(ChestTest, ClaimGrantsEachCardOnceAndTheRecordReadsBack) {
    InventoryManager::Initialization();
    OneOfThreeSaveManager::SaveChest(2, 1);
    OneOfThreeSaveManager::SaveChest(4, 2);
    OneOfThreeSaveManager::SaveChest(2, 9);  // known: stays as it was
    const int gold = Stock::GetCount(kGold);
    // The cards are passed in by hand; the claim still closes the oldest chest, win 2.
    OneOfThreeManager::OnClaimReward({{0, kGold, 40}, {0, 301, 3}, {0, 302, 1}});
    EXPECT_EQ(Stock::GetCount(kGold), gold + 40);
    EXPECT_EQ(ItemsOf(301), 1);  // a count above 1 still adds one item
    EXPECT_EQ(ItemsOf(302), 1);
    Persist();
    engine::Engine::ResetAll();
    engine::Resources::SetRoot(assets().Root());
    engine::Storage::SetDataDir(dataDir());
    EXPECT_EQ(OneOfThreeSaveManager::GetSave(), 2);
    // A chest is waiting, it is that of win 4 and it holds 2 experience.
    EXPECT_EQ(OneOfThreeSaveManager::GetWinsToExp(), (std::tuple{true, 4, 2.f}));
    auto save = SaveLoadDataManager::Load<OneOfThreeSave>(OneOfThreeSave::SaveKey);
    // A claimed chest stays in the record: claiming moves the last claimed win and removes
    // nothing.
    ASSERT_EQ(save.WinsToExp.size(), 2u);
    EXPECT_FLOAT_EQ(save.WinsToExp[0].Value, 1);
}

class ChestWindowTest : public ChestTest {
protected:
    void SetUp() override {
        ChestTest::SetUp();
        BuildMenus();
        panel = engine::Find::ObjectOfType<OneThreeRewardPanel>();
        window = Window<OneOfThreeRewardsWindow>(WindowType::OneOfThreeRewardsWindow);
    }
    OneThreeRewardPanel* panel = nullptr;
    OneOfThreeRewardsWindow* window = nullptr;
};

TEST_F(ChestWindowTest, PanelCountsWinsAndShakesWhenAChestWaits) {
    ASSERT_NE(panel, nullptr);
    Finish(true);
    engine::Engine::RunSeconds(0.3);
    EXPECT_EQ(panel->progressText->text, "1 <color=#ffffff>/ 2</color>");
    EXPECT_NEAR(panel->progressBar->fillAmount(), 0.5f, 1e-4);
    EXPECT_FALSE(panel->IsAnimating());
    Finish(true);
    engine::Engine::RunSeconds(0.3);
    EXPECT_EQ(panel->progressText->text, "2 <color=#ffffff>/ 2</color>");
    EXPECT_TRUE(panel->IsAnimating());
    EXPECT_TRUE(panel->notificationMark->IsShow());

    // The button's own handler: a finished battle may have loaded a level whose tap panel
    // covers the menus.
    panel->button->onClick.Invoke();
    engine::Engine::RunSeconds(0.1);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::OneOfThreeRewardsWindow));
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FALSE(panel->notificationMark->IsShow());
    // The button claims as it opens the window, so progress falls to 0 before a card is turned.
    EXPECT_EQ(panel->progressText->text, "0 <color=#ffffff>/ 2</color>");
    EXPECT_FALSE(OneOfThreeManager::CanClaimReward());
}

TEST_F(ChestWindowTest, ACardOpensOnceAndContinueShowsTheRestThenCloses) {
    OneOfThreeRewardsWindow::OpenWindowData({{0, kGold, 50}, {0, 301, 1}, {0, 302, 1}});
    engine::Engine::RunSeconds(0.1);
    ASSERT_EQ(window->items().size(), 3u);
    auto* first = window->items()[0].get();
    Tap(first->openButton.get());
    Tap(first->openButton.get());
    EXPECT_EQ(window->openCount(), 1);
    EXPECT_TRUE(first->isShown);
    EXPECT_EQ(first->countText->text, "50");

    Tap(window->continueButton.get());
    for (auto& item : window->items()) EXPECT_TRUE(item->isShown);
    // Continue leaves the cards in view before closing: still open at 1.4 s, closed by 1.6 s.
    engine::Engine::RunSeconds(1.4);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::OneOfThreeRewardsWindow));
    engine::Engine::RunSeconds(0.2);
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::OneOfThreeRewardsWindow));
}

TEST_F(ChestWindowTest, ClosingEarlyCancelsTheCloseMeantForThatOpening) {
    OneOfThreeRewardsWindow::OpenWindowData({{0, kGold, 50}, {0, 301, 1}, {0, 302, 1}});
    engine::Engine::RunSeconds(0.1);
    // Starts the delayed close, which belongs to this opening.
    window->OnContinueButtonClick();
    WindowManager::CloseWindow(WindowType::OneOfThreeRewardsWindow, true);
    OneOfThreeRewardsWindow::OpenWindowData({{0, kGold, 60}, {0, 301, 1}, {0, 302, 1}});
    // Longer than the 1.6 s within which the old close would have come.
    engine::Engine::RunSeconds(2);
    EXPECT_TRUE(WindowManager::IsWindowOpen(WindowType::OneOfThreeRewardsWindow));
    // The new opening starts with its cards unopened, though Continue had shown the earlier three.
    for (auto& item : window->items()) EXPECT_FALSE(item->isShown);
}

}  // namespace
}  // namespace qel::test
