// The road of a menu battle from a fresh start, headless: the battle window's Start, the
// opponent search, a battle set up from the player's progress and played by a scripted
// thrower for the player and the AI for its team, the result window and its rewards, Continue and the flight.
#include "battle/actions/PersonageThrowManager.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/turns/TurnManager.h"
#include "core/delay/DelayCallManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/TutorialPanel.h"
#include "core/levels/LevelsManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "engine/Random.h"
#include "flow/FlowTestSupport.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/SquadSaveManager.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/MatchmakingWindow.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "support/UiTap.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qel::test {
namespace {

// The player's personages throw at the nearest living enemy with a 45-degree lob, 0.3 s
// into their turn.
class Thrower {
public:
    void Attach(TurnManager* turns) {
        turns->OnTurnStart.Add(this, [](InGamePersonage* actor) {
            if (actor->TeamId != 0) return;
            engine::Ref<InGamePersonage> ref(actor);
            DelayCallManager::DelayCall([ref] { if (ref) Throw(ref.get()); }, 0.3f);
        });
    }

private:
    static void Throw(InGamePersonage* actor) {
        InGamePersonage* target = nullptr;
        float best = 1e9f;
        for (auto* p : InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<InGamePersonage*>{})) {
            if (p->TeamId == actor->TeamId || p->IsDead()) continue;
            const float d = glm::distance(p->transform()->position(), actor->transform()->position());
            if (d < best) best = d, target = p;
        }
        auto* shell = actor->ThrowManager()->CurrentShell();
        if (!target || !shell) return;
        const engine::Vector3 from = shell->transform()->position(), to = target->transform()->position();
        const engine::Vector3 flat(to.x - from.x, 0, to.z - from.z);
        const float range = glm::length(flat);
        ThrowParameters launch;
        launch.Direction = glm::normalize(flat / range + engine::Vector3(0, 1, 0));
        launch.Force = std::sqrt(9.81f * range);
        actor->ThrowManager()->OnThrow(launch);
    }
};

struct Outcome {
    bool won = false;
    int level = 0;
    int gold = 0;
    MatchmakingSave counts;
    std::vector<int> squad;
    int goldReward = 0;
    bool resultShown = false, newRank = false, backHome = false, flew = false;
};

class MenuBattle : public Flow {
protected:
    static bool Open(WindowType type) { return WindowManager::IsWindowOpen(type); }

    void FreshStart(std::uint32_t seed) {
        engine::Random::InitState(seed);
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization() && Open(WindowType::BattleWindow); }, 10));
    }

    Outcome PlayFromTheMenu() {
        Outcome out;
        auto* battle = WindowManager::GetWindow<BattleWindow>(WindowType::BattleWindow);
        EXPECT_TRUE(battle && battle->IsShow());
        if (!battle) return out;
        // The level scene's tap-to-start panel covers the menu; this road goes through the
        // battle window, so the panel steps aside first.
        if (auto* panel = TutorialPanel::Instance()) panel->Hide();
        engine::Engine::Frame();
        Tap(battle->startButton.get());
        EXPECT_TRUE(Open(WindowType::MatchmakingWindow));
        EXPECT_TRUE(RunUntil([] { return InGameManager::IsGameNow(); }, 13));
        EXPECT_FALSE(Open(WindowType::MatchmakingWindow));
        if (!InGameManager::IsGameNow()) return out;
        // The generated sides: the squad against as many as the level's pool allows.
        EXPECT_EQ(InGameManager::LevelConfig().Player(0)->Personages.size(), SquadSaveManager::GetSave().size());
        EXPECT_EQ(InGameManager::LevelConfig().Player(1)->PlayerName, "Max");
        Thrower driver;
        driver.Attach(InGameManager::TurnManager());
        EXPECT_TRUE(RunUntil([] { return !InGameManager::IsGameNow(); }, 400));
        out.won = GameManager::GetLevelResult() && GameManager::GetLevelResult()->IsComplete;
        out.resultShown = Open(WindowType::VictoryDefeatWindow);
        out.level = LevelsManager::CurrentLevel();
        out.gold = Stock::GetCount(StaticIds::Gold);
        out.counts = {MatchmakingSaveManager::GetWinsCount(), MatchmakingSaveManager::GetGamesCount()};
        out.squad = SquadSaveManager::GetSave();
        auto* result = WindowManager::GetWindow<VictoryDefeatWindow>(WindowType::VictoryDefeatWindow);
        if (result && !result->rewards.empty() && result->rewards.front().Key == StaticIds::Gold)
            out.goldReward = result->rewards.front().Value;
        EXPECT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 10));
        if (result) Tap(result->continueButton.get());
        out.backHome = Open(WindowType::BattleWindow) && !Open(WindowType::VictoryDefeatWindow);
        // A new rank shows first; its claim lets the icons fly.
        out.newRank = Open(WindowType::NewRankWindow);
        if (out.newRank) Tap(WindowManager::GetWindow<NewRankWindow>(WindowType::NewRankWindow)->claimButton.get());
        engine::Engine::RunSeconds(0.5);
        out.flew = !engine::Find::ObjectsOfType<FlyAnimItem>().empty();
        engine::Engine::RunSeconds(3);
        return out;
    }
};

TEST_F(MenuBattle, TwoBattlesFromAFreshStart) {
    FreshStart(21);
    const int goldBefore = Stock::GetCount(StaticIds::Gold);
    const auto first = PlayFromTheMenu();
    EXPECT_TRUE(first.resultShown);
    EXPECT_TRUE(first.backHome);
    EXPECT_TRUE(first.flew);
    // The first battle: one unit a side, the enemy weakened, only the player's team acts.
    ASSERT_TRUE(first.won);
    EXPECT_EQ(first.level, 1);
    EXPECT_TRUE(first.goldReward == 40 || first.goldReward == 50 || first.goldReward == 60) << first.goldReward;
    // The first win also reaches the first rank, whose reward is 500 gold.
    EXPECT_TRUE(first.newRank);
    EXPECT_EQ(first.gold - goldBefore, first.goldReward + 500);
    EXPECT_EQ(first.counts, (MatchmakingSave{1, 1}));
    EXPECT_EQ(first.squad, (std::vector<int>{168}));

    const auto second = PlayFromTheMenu();
    EXPECT_TRUE(second.resultShown);
    EXPECT_TRUE(second.backHome);
    EXPECT_EQ(second.level, second.won ? 2 : 1);
    // Level 1 is worth 22: 88 to 132 gold after a win, 22 or 44 after a loss.
    const int paid = second.goldReward;
    if (second.won) {
        EXPECT_TRUE(paid == 88 || paid == 110 || paid == 132) << paid;
    } else {
        EXPECT_TRUE(paid == 22 || paid == 44) << paid;
    }
    EXPECT_EQ(second.counts, (MatchmakingSave{second.won ? 2 : 1, 2}));
    EXPECT_EQ(second.squad, (std::vector<int>{168}));
}

}  // namespace
}  // namespace qel::test
