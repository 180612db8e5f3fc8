/*
 * Keeps the state of the current battle and ties it to GameManager's level flow. A prepared level
 * leads to Initialization, which resets the outcome and announces the start; a request for the
 * level result leads to SetResult, which reads that outcome.
 */
#include "battle/InGameManager.h"

#include "core/flow/BattleEvents.h"
#include "core/flow/GameManager.h"
#include "engine/Statics.h"
#include "engine/World.h"

namespace qel {
namespace {
const int kFlowTag = 0;
struct BattleState {
    bool isGameNow = false;
    engine::Ref<::qel::TurnManager> turnManager;
    InGameManager::Outcome outcome;
};
BattleState& S() { return engine::Global<BattleState>(); }
}  // namespace

engine::Event<>& InGameManager::OnStartLevel() { return BattleEvents::OnStartLevel(); }

void InGameManager::Subscribe() {
    auto& prepared = GameManager::OnLevelPrepared();
    // Removing first leaves one handler per event when Subscribe runs again.
    prepared.Remove(&kFlowTag);
    prepared.Add(&kFlowTag, [] { Initialization(); });
    auto& fill = GameManager::OnFillLevelResult();
    fill.Remove(&kFlowTag);
    fill.Add(&kFlowTag, [](LevelResult& result) { SetResult(result); });
}
bool InGameManager::IsGameNow() { return S().isGameNow; }
TurnManager* InGameManager::TurnManager() { return S().turnManager.get(); }
InGameManager::Outcome& InGameManager::outcome() { return S().outcome; }

void InGameManager::Initialization() {
    auto& s = S();
    s.outcome = Outcome{};
    // Prefers the manager already held, then one found in the scene, and creates one only as a
    // last resort, so start handlers find it ready.
    if (!s.turnManager) s.turnManager = engine::Find::ObjectOfType<::qel::TurnManager>();
    if (!s.turnManager) s.turnManager = engine::GameObject::Create("TurnManager")->AddComponent<::qel::TurnManager>();
    s.isGameNow = true;
    BattleEvents::OnStartLevel().Invoke();
}

// fakeWin outranks leftMatch. A plain loss rates 0 but still earns experienceReward; leaving earns
// none and doesn't touch Rating.
void InGameManager::SetResult(LevelResult& result) {
    auto& o = S().outcome;
    if (o.fakeWin) {
        result.IsComplete = true;
        result.Rating = 50;
        result.LevelExperience = o.experienceReward;
    } else if (o.leftMatch) {
        result.IsComplete = false;
        result.IsLeaveMatch = true;
        result.LevelExperience = 0;
    } else {
        result.IsComplete = o.enemyTeamDead;
        result.Rating = o.enemyTeamDead ? 50.0f : 0.0f;
        result.LevelExperience = o.experienceReward;
    }
}

void InGameManager::FinishGame() {
    GameManager::FinishLevel();
    // Cleared after FinishLevel, so code running inside that call still sees a battle in progress.
    S().isGameNow = false;
}

}  // namespace qel
