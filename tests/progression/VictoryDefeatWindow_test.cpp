/*
 * Checks what the end of a battle pays, how the result window shows it, and what happens after
 * Continue. The rewards are random, so the tests seed the generator, repeat the window's draws in
 * Expected, then seed it again with the same value in Open and compare. The wallet is credited
 * when the window opens; Continue closes it, returns to the battle window and sends the icons
 * flying, with a new rank's window coming in between. Start has to run first, since it builds the
 * menus and finds the window.
 */
#include "battle/flow/InGameManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "engine/Random.h"
#include "progression/InGameLevelReward.h"
#include "inventory/InventoryManager.h"
#include "progression/RankManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "tests/progression/MenuTestSupport.h"
#include "ui/widgets/FlyResourcesAnim.h"

#include <string>
#include <vector>

namespace qel {
namespace {

using test::Tap;

using test::setup::ResourceOf;

// The amounts one opening should pay, as worked out by Expected.
struct Paid {
    int gold = 0, gems = 0;
    std::vector<int> units;  // per squad member, in order
};

class RewardsTest : public test::MenuTest {
protected:
    // Two ranks are enough here: a rating of 50 moves the player from the first to the second.
    void SetUp() override {
        MenuTest::SetUp();
        assets().Write("Data/Entities/Managers/Ranks.json",
                       test::ManagerJson(R"({"type":"RankDataManager","RankDatas":[{"Type":"Recruit","Count":0},)"
                                   R"({"Type":"Grenadier","Count":50}]})"));
    }
    // Puts the squad at level 0 and builds the menus. Entity files a test changes must be written
    // before this call.
    void Start(std::vector<int> squad) {
        std::vector<std::pair<int, int>> levels;
        for (int id : squad) levels.emplace_back(id, 0);
        Progress(levels, squad);
        BuildMenus();
        window = Window<VictoryDefeatWindow>(WindowType::VictoryDefeatWindow);
        ASSERT_NE(window, nullptr);
    }
    // What the window will draw for this seed: the gold scale, the gems, each unit's count.
    static Paid Expected(std::uint32_t seed, bool won, int experience, std::size_t units) {
        engine::Random::InitState(seed);
        Paid paid;
        // The upper bound of an integer Range is not included, so a win draws 4 to 6 and a loss 1
        // or 2. A win with scale 5 and experience 10 pays 50 gold.
        const int scale = won ? engine::Random::Range(4, 7) : engine::Random::Range(1, 3);
        paid.gold = scale * experience;
        // 0, 1 or 2 gems, so a battle may well pay none.
        paid.gems = engine::Random::Range(0, 3);
        for (std::size_t i = 0; i < units; ++i) paid.units.push_back(engine::Random::Range(4, 7));
        return paid;
    }
    void Open(std::uint32_t seed, bool won, float experience, bool left = false) {
        LevelResult result;
        result.IsComplete = won;
        result.IsLeaveMatch = left;
        result.LevelExperience = experience;
        // Seeding comes right before the opening, because a draw in between would break the match
        // with Expected.
        engine::Random::InitState(seed);
        VictoryDefeatWindow::OpenWindowData(result);
    }
    // The shown cells, (resource, count text), in order.
    std::vector<std::pair<int, std::string>> Cells() const {
        std::vector<std::pair<int, std::string>> cells;
        // Slots that are empty or switched off are passed over, so the result holds just what the
        // player sees.
        for (auto& ref : window->rewardItems)
            if (auto* cell = ref.get(); cell && cell->gameObject()->activeSelf())
                cells.emplace_back(cell->currId(), cell->contText->text);
        return cells;
    }
    // Counts the flying icons that exist in the scene at this moment.
    static int IconsInFlight() { return static_cast<int>(engine::Find::ObjectsOfType<FlyAnimItem>().size()); }

    // Set by Start; null until then.
    VictoryDefeatWindow* window = nullptr;
};

TEST_F(RewardsTest, AWinAtLevelZeroPaysGoldGemsAndEachUnitsResourceAtOpening) {
    Start({168, 173, 176});
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const auto paid = Expected(seed, true, 10, 3);
        // The balances carry over from one seed to the next, so the test compares the difference
        // each opening makes.
        const int gold = Stock::GetCount(StaticIds::Gold), gems = Stock::GetCount(StaticIds::Gem);
        Open(seed, true, 10);
        EXPECT_TRUE(window->IsShow());
        EXPECT_TRUE(window->victoryShowable->IsShow());
        EXPECT_FALSE(window->defeatShowable->IsShow());
        EXPECT_TRUE(paid.gold == 40 || paid.gold == 50 || paid.gold == 60);
        EXPECT_EQ(Stock::GetCount(StaticIds::Gold) - gold, paid.gold) << seed;
        EXPECT_EQ(Stock::GetCount(StaticIds::Gem) - gems, paid.gems) << seed;
        std::vector<std::pair<int, std::string>> cells{{StaticIds::Gold, std::to_string(paid.gold)}};
        // Zero gems get no cell at all, not a cell reading "0".
        if (paid.gems > 0) cells.emplace_back(StaticIds::Gem, std::to_string(paid.gems));
        const int squad[] = {168, 173, 176};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(paid.units[i], 4);
            EXPECT_LE(paid.units[i], 6);
            cells.emplace_back(ResourceOf(squad[i]), std::to_string(paid.units[i]));
        }
        EXPECT_EQ(Cells(), cells) << seed;
        // Closes the window so that the next seed opens it anew.
        window->OnContinueButtonClick();
    }
}

// With a scale of 1 or 2, experience 110 pays 110 or 220 gold.
TEST_F(RewardsTest, ALossPaysTheExperienceOnceOrTwice) {
    Start({168});
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        const auto paid = Expected(seed, false, 110, 1);
        const int gold = Stock::GetCount(StaticIds::Gold);
        Open(seed, false, 110);
        EXPECT_TRUE(window->defeatShowable->IsShow());
        EXPECT_FALSE(window->victoryShowable->IsShow());
        EXPECT_TRUE(paid.gold == 110 || paid.gold == 220);
        EXPECT_EQ(Stock::GetCount(StaticIds::Gold) - gold, paid.gold);
        window->OnContinueButtonClick();
    }
}

// Leaving the match pays neither gold nor unit resources, but Continue must still lead back to the
// battle window.
TEST_F(RewardsTest, ALeftBattlePaysNothingShowsNoCellAndFliesNothing) {
    Start({168, 173});
    Open(3, false, 0, true);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 0);
    EXPECT_EQ(Stock::GetCount(ResourceOf(168)), 0);
    window->OnContinueButtonClick();
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_TRUE(Window<BattleWindow>(WindowType::BattleWindow)->IsShow());
}

// With no gems to show, the unit's resource must follow directly after the gold, without a gap.
TEST_F(RewardsTest, WithoutGemsTheUnitResourcesMoveUpACell) {
    Start({168});
    // Looks for the first seed that draws no gems. The search passes the same outcome, experience
    // and unit count as the opening below, or the seed would not fit.
    std::uint32_t seed = 0;
    while (Expected(seed, true, 10, 1).gems != 0) ++seed;
    Open(seed, true, 10);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].first, ResourceOf(168));
    EXPECT_EQ(Stock::GetCount(StaticIds::Gem), 0);
}

// Each unit still has its own draw, but the amounts meet in one resource. Draws of 4 and 6 must
// appear as 10 in the last cell, matching the balance.
TEST_F(RewardsTest, TwoUnitsSharingAResourceShowTheSumTheyWerePaid) {
    // 188's data names the resource of 168.
    assets().Write("Data/Entities/Personage/188.json",
                   test::EntityJson(188, "Personage", "Unit188",
                              R"([{"type":"PersonageComponentData","Abilities":[1880,1881],"ResourceId":1200}])"));
    Start({168, 188});
    const auto paid = Expected(4, true, 10, 2);
    Open(4, true, 10);
    const auto cells = Cells();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back(), std::make_pair(ResourceOf(168), std::to_string(paid.units[0] + paid.units[1])));
    EXPECT_EQ(Stock::GetCount(ResourceOf(168)), paid.units[0] + paid.units[1]);
}

TEST_F(RewardsTest, ContinueFliesOnlyTheRewardsWithACounter) {
    Start({168, 173});
    // Needs a seed that does pay gems, so that both rewards with a counter take part.
    std::uint32_t seed = 0;
    while (Expected(seed, true, 10, 2).gems == 0) ++seed;
    const auto paid = Expected(seed, true, 10, 2);
    Open(seed, true, 10);
    Tap(window->continueButton.get());
    EXPECT_FALSE(window->IsShow());
    EXPECT_TRUE(Window<BattleWindow>(WindowType::BattleWindow)->IsShow());
    // Every icon launched and none landed yet: the units' resources have no counter to fly to.
    engine::Engine::RunSeconds(0.85);
    // The squad's two resources were paid as well, but add no icons to this count.
    EXPECT_EQ(IconsInFlight(), FlyResourcesAnim::IconCount(paid.gold) + FlyResourcesAnim::IconCount(paid.gems));
    engine::Engine::RunSeconds(2);
    EXPECT_EQ(IconsInFlight(), 0);
}

// A new rank interrupts the way back: Continue opens its window first, and the icons wait for the
// claim.
TEST_F(RewardsTest, ANewRankIsShownFirstAndTheIconsFlyAfterItsClaim) {
    Start({168});
    LevelResult won;
    won.IsComplete = true;
    // Exactly the 50 the second rank asks for, so reaching the count is enough.
    won.Rating = 50;
    RankManager::OnFinishLevel(&won);
    ASSERT_TRUE(RankManager::IsNewRankAchieve());
    Open(2, true, 10);
    window->OnContinueButtonClick();
    auto* newRank = Window<NewRankWindow>(WindowType::NewRankWindow);
    ASSERT_TRUE(newRank->IsShow());
    engine::Engine::RunSeconds(0.5);
    // Half a second is long enough for icons to appear, as the same wait after the claim shows, so
    // none here means they are being held back.
    EXPECT_EQ(IconsInFlight(), 0);
    Tap(newRank->claimButton.get());
    EXPECT_FALSE(newRank->IsShow());
    engine::Engine::RunSeconds(0.5);
    EXPECT_GT(IconsInFlight(), 0);
}

// The kind of id decides what is given: a unit is opened, an item goes to the inventory, gems go
// to the wallet. The id is set by hand, without opening the window, so no battle reward mixes into
// the balances.
TEST_F(RewardsTest, TheSpecialRewardOpensAUnitAddsAnItemOrPaysGems) {
    Start({168});
    window->specialRewardId = 186;
    window->OnAddSpecialReward();
    EXPECT_TRUE(UnitUpgradeManager::IsOpen(186));
    window->specialRewardId = test::setup::RareHead;
    window->OnAddSpecialReward();
    EXPECT_TRUE(InventoryManager::ContainsInventoryItemId(test::setup::RareHead));
    window->specialRewardId = StaticIds::Gem;
    window->specialRewardCount = 7;
    window->OnAddSpecialReward();
    EXPECT_EQ(Stock::GetCount(StaticIds::Gem), 7);
    // The count was set to 7 above, and gold is still not paid.
    window->specialRewardId = StaticIds::Gold;  // anything else: nothing
    window->OnAddSpecialReward();
    EXPECT_EQ(Stock::GetCount(StaticIds::Gold), 0);
    // Each opening forgets it.
    Open(1, true, 10);
    // Without this reset, a reward from an earlier battle could be handed out again.
    EXPECT_EQ(window->specialRewardId, 0);
    EXPECT_EQ(window->specialRewardCount, 0);
}

// Runs without the menu fixture, so it resets the engine itself, both before the checks and after
// them.
TEST(InGameLevelRewardScales, StayInTheirRangesAndResetAtBattleStart) {
    engine::Engine::ResetAll();
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        // Fifty seeds probe the ranges of the random scales; the floats hold whole numbers and can
        // be compared exactly.
        const float win = InGameLevelReward::GetSoftScale(true), loss = InGameLevelReward::GetSoftScale(false);
        EXPECT_TRUE(win == 4 || win == 5 || win == 6) << win;
        EXPECT_TRUE(loss == 1 || loss == 2) << loss;
        const float building = InGameLevelReward::GetBuildingResourceScale();
        EXPECT_GE(building, 0.17f);
        EXPECT_LE(building, 0.2f);
    }
    // The base scale stays 5 whatever was drawn above.
    EXPECT_EQ(InGameLevelReward::SoftScale(), 5);
    EXPECT_FLOAT_EQ(InGameLevelReward::HardScale(), 0.1f);
    InGameLevelReward::UpdateSoftScale(0.5f);
    // The 0.5 acts as a share added to the base: 5 * (1 + 0.5) = 7.5.
    EXPECT_FLOAT_EQ(InGameLevelReward::currSoftScale(), 7.5f);
    // The raised scale lasts for one battle; the start of a level puts it back to the base.
    InGameManager::OnStartLevel().Invoke();
    EXPECT_FLOAT_EQ(InGameLevelReward::currSoftScale(), 5);
    engine::Engine::ResetAll();
}

}  // namespace
}  // namespace qel
