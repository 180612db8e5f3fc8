/*
 * Drives the opponent search from the battle window's start button to the start of the battle,
 * then checks the counts of wins and games kept after battles. The search tests run on engine time
 * and fixed random seeds, so a drawn duration can be computed beforehand and compared with when
 * the bot appears and when taps rises. The count tests skip the windows: Finish raises the
 * end-of-battle events itself, and the record is read back from the manager and from storage.
 */
#include "battle/flow/InGameManager.h"
#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "engine/Random.h"
#include "progression/MatchmakingManager.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/PlayerProfileSaveManager.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/MatchmakingWindow.h"
#include "tests/progression/MenuTestSupport.h"

#include <regex>
#include <string>

namespace qel {
namespace {

using test::Tap;

class SearchTest : public test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        BuildMenus();
        battle = Window<BattleWindow>(WindowType::BattleWindow);
        search = Window<MatchmakingWindow>(WindowType::MatchmakingWindow);
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(search, nullptr);
        // Asked for before a test seeds the generator, so a draw for the name cannot shift the
        // sequence that SearchSecondsOf predicts.
        PlayerProfileSaveManager::GetUserName();  // a new profile draws its name first
    }
    const std::string& RedName() const { return search->redTeamItem->nickNameText->text; }
    const std::string& RedAvatar() const { return search->redTeamItem->avatarImage->sprite; }
    bool CancelShown() const { return search->cancelButton->gameObject()->activeSelf(); }
    // The search time the seed will draw first.
    static float SearchSecondsOf(std::uint32_t seed) {
        // Leaves the generator one draw ahead, so the caller has to seed again with the same value
        // before the tap, or the search draws a different time.
        engine::Random::InitState(seed);
        return engine::Random::Range(2.0f, 10.0f);
    }

    BattleWindow* battle = nullptr;
    MatchmakingWindow* search = nullptr;
};

TEST_F(SearchTest, EarlyLevelsShowTheBotAtOnceAndStartTheBattleAfterAboutOnePointSixSeconds) {
    Level(0);
    const double start = engine::Time::time();
    Tap(battle->startButton.get());
    EXPECT_FALSE(battle->IsShow());
    EXPECT_TRUE(search->IsShow());
    EXPECT_EQ(RedName(), "BOT");
    EXPECT_EQ(RedAvatar(), "BotAvatar");
    EXPECT_FALSE(CancelShown());
    EXPECT_EQ(search->blueTeamItem->nickNameText->text, PlayerProfileSaveManager::GetUserName());
    ASSERT_TRUE(RunUntil([&] { return taps > 0; }, 3));
    EXPECT_NEAR(tapTime - start, 1.6, 0.05);
    EXPECT_FALSE(search->IsShow());
    EXPECT_EQ(taps, 1);
}

TEST_F(SearchTest, LaterLevelsRevealTheBotWhenOnePointFiveSecondsOfTheSearchAreLeft) {
    Level(4);
    const float searchSeconds = SearchSecondsOf(5);
    engine::Random::InitState(5);
    const double start = engine::Time::time();
    Tap(battle->startButton.get());
    EXPECT_EQ(RedName(), "Enemy");
    EXPECT_TRUE(CancelShown());
    EXPECT_TRUE(search->IsSearching());
    ASSERT_TRUE(RunUntil([&] { return RedName() != "Enemy"; }, 12));
    EXPECT_NEAR(engine::Time::time() - start, searchSeconds - 1.5, 0.04);
    EXPECT_FALSE(CancelShown());
    EXPECT_FALSE(search->IsSearching());
    EXPECT_EQ(search->titleText->text, MatchmakingWindow::TitleWithDots(0));
    EXPECT_NE(RedAvatar(), "BotAvatar");
    ASSERT_TRUE(RunUntil([&] { return taps > 0; }, 12));
    // The start comes 3 s after the reveal whatever was drawn: a 6 s search reveals the bot at 4.5
    // s and starts the battle at 7.5 s.
    EXPECT_NEAR(tapTime - start, searchSeconds + 1.5, 0.04);
}

TEST_F(SearchTest, CancelBeforeTheRevealStartsNoBattleAndGoesBackToTheBattleWindow) {
    Level(6);
    engine::Random::InitState(5);
    Tap(battle->startButton.get());
    engine::Engine::RunSeconds(0.3);
    ASSERT_TRUE(CancelShown());
    Tap(search->cancelButton.get());
    EXPECT_FALSE(search->IsShow());
    EXPECT_TRUE(battle->IsShow());
    // Longer than the slowest start, 10 + 1.5 = 11.5 s, so a start left pending by the cancelled
    // search would show up in taps.
    engine::Engine::RunSeconds(14);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(MatchmakingSaveManager::GetGamesCount(), 0);
    // A new search starts over, with a new bot.
    Tap(battle->startButton.get());
    EXPECT_EQ(RedName(), "Enemy");
    ASSERT_TRUE(RunUntil([&] { return taps > 0; }, 12));
}

TEST_F(SearchTest, TheTitlesDotsRunWhileSearching) {
    Level(6);
    engine::Random::InitState(5);
    Tap(battle->startButton.get());
    std::vector<std::string> titles{search->titleText->text};
    // Puts the samples at 0.15, 0.45, 0.75 and 1.05 s, between the title's changes, where it has
    // 1, 2, 3 and again 0 dots. The third needs a search drawn above 2.25 s, as the reveal 1.5 s
    // before the end puts the title back to 0 dots.
    engine::Engine::RunSeconds(0.15);
    for (int i = 0; i < 4; ++i) {
        titles.push_back(search->titleText->text);
        engine::Engine::RunSeconds(0.3);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{MatchmakingWindow::TitleWithDots(0), MatchmakingWindow::TitleWithDots(1), MatchmakingWindow::TitleWithDots(2),
                                                MatchmakingWindow::TitleWithDots(3), MatchmakingWindow::TitleWithDots(0)}));
    // A dot that is not lit stays in the text with alpha 00, so the title keeps its width while
    // the dots run.
    EXPECT_EQ(MatchmakingWindow::TitleWithDots(0),
              "SEARCHING\nFOR OPPONENT<color=#FFFFFF00>.</color><color=#FFFFFF00>.</color><color=#FFFFFF00>.</color>");
}

TEST_F(SearchTest, SkipSearchStartsTheBattleAtOnce) {
    MatchmakingManager::Instance()->skipSearch = true;
    Tap(battle->startButton.get());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(search->IsShow());
}

TEST_F(SearchTest, NamedBotsFromLevelFour) {
    Level(4);
    auto* manager = MatchmakingManager::Instance();
    const std::regex allowed("[A-Za-z0-9_-]{1,14}");
    const std::regex kestrow("Kestrow([0-9]{4})");
    int kestrows = 0;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        manager->GenerateEnemy();
        const auto& name = manager->enemyNickName();
        std::smatch digits;
        // Tried first because such a name also fits the general pattern: Kestrow1234 has 11 of the
        // 14 characters allowed and would otherwise go uncounted.
        if (std::regex_match(name, digits, kestrow)) {
            ++kestrows;
            const int n = std::stoi(digits[1]);
            EXPECT_GE(n, 1000);
            EXPECT_LE(n, 9998);
        } else {
            EXPECT_TRUE(std::regex_match(name, allowed)) << name;
        }
        EXPECT_NE(manager->enemyAvatar(), "BotAvatar");
        EXPECT_NE(manager->enemyAvatar(), "");
    }
    EXPECT_GT(kestrows, 0) << "one draw in six names the bot like a new player";
    // 60 seeds at one in six give about 10 such names; the wide bounds tolerate the spread of the
    // draws but still fail if half the names take this form.
    EXPECT_LT(kestrows, 30);
}

// Has a fixture of its own because SearchTest builds the menus in SetUp, and here the avatar list
// has to be written before that.
class SearchWithoutAvatarsTest : public test::MenuTest {};

TEST_F(SearchWithoutAvatarsTest, AnEmptyAvatarListGivesTheDefaultAvatar) {
    WriteAvatars("[]");
    BuildMenus();
    Level(8);
    MatchmakingManager::Instance()->GenerateEnemy();
    EXPECT_EQ(MatchmakingManager::Instance()->enemyAvatar(), "BotAvatar");
    EXPECT_NE(MatchmakingManager::Instance()->enemyNickName(), "BOT");
}

class BattleCountsTest : public test::SetupTest {
protected:
    // A battle's end as the battle flow raises it, after the level flow built the result.
    static void Finish(bool won, bool left) {
        const int tag = 0;
        // Keyed by the address of tag, as a static method has no this. The handler has to be in
        // place before FinishLevel and gone afterwards, or it would run beside the one the next
        // Finish adds.
        GameManager::OnFillLevelResult().Add(&tag, [=](LevelResult& result) {
            result.IsComplete = won;
            result.IsLeaveMatch = left;
        });
        GameManager::FinishLevel();
        GameManager::OnFillLevelResult().Remove(&tag);
        InGameManager::OnFinishLevel().Invoke();
    }
};

TEST_F(BattleCountsTest, WinsAndGamesAfterEachBattle) {
    struct Row {
        const char* name;
        bool won, left;
        int wins, games, announced;
    };
    const Row rows[] = {{"win", true, false, 1, 1, 1}, {"loss", false, false, 0, 1, 0}, {"left", false, true, 0, 1, 0}};
    for (const auto& r : rows) {
        // Each row expects totals counted from zero, so the engine is reset first; storage and
        // resources then get their directories back before Init.
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets().Root());
        MatchmakingSaveManager::Init();
        int announced = 0;
        MatchmakingSaveManager::OnWinsCountUpdate().Add(this, [&] { ++announced; });
        Finish(r.won, r.left);
        EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), r.wins) << r.name;
        EXPECT_EQ(MatchmakingSaveManager::GetGamesCount(), r.games) << r.name;
        EXPECT_EQ(announced, r.announced) << r.name;
    }
}

TEST_F(BattleCountsTest, AddWinsGamesAnnouncesBeforeTheGamesGrowAndTheRecordReadsBack) {
    std::vector<int> gamesSeen;
    MatchmakingSaveManager::OnWinsCountUpdate().Add(this, [&] { gamesSeen.push_back(MatchmakingSaveManager::GetGamesCount()); });
    MatchmakingSaveManager::AddWinsGames(3);
    // The single entry shows that three wins raise one announcement, and its 0 that the games
    // still had their old value then.
    EXPECT_EQ(gamesSeen, (std::vector<int>{0}));
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 3);
    EXPECT_EQ(MatchmakingSaveManager::GetGamesCount(), 3);
    // The store trusts a save file only with the quest progress's marker in it.
    SaveLoadDataManager::Save("QuestManagerSave", "{}");
    ApplicationLoader::CallSaveEvent();
    EXPECT_EQ(SaveLoadDataManager::Load<MatchmakingSave>("MatchmakingSave"), (MatchmakingSave{3, 3}));
    // Drops the counts held in memory, so the 3 read below has to come from the saved record.
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(dataDir());
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 3);
}

TEST_F(BattleCountsTest, AnUnreadableRecordStartsFromZero) {
    SaveLoadDataManager::Save("MatchmakingSave", "[1,2");
    EXPECT_EQ(MatchmakingSaveManager::GetGamesCount(), 0);
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 0);
}

}  // namespace
}  // namespace qel
