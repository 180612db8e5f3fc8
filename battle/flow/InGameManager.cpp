/*
 * Runs a battle from start to finish through static methods that share one BattleState. Subscribe
 * ties Initialization to the prepared level and SetResult to the filling of the level result.
 * Initialization fixes the configuration, finds the services, creates the sides and hands them to
 * the turns, and only then sets isGameNow; FinishGame clears it again and tears the services down.
 * LeaveMatch and FakeWin take the same way out, with a flag raised that SetResult reads to choose
 * the outcome.
 */
#include "battle/flow/InGameManager.h"

#include "battle/ai/AIPlayer.h"
#include "battle/camera/CameraController.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/turns/TurnManager.h"
#include "core/flow/BattleEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/TutorialPanel.h"
#include "core/levels/LevelsManager.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "progression/setup/LevelConfigGenerator.h"
#include "progression/RankManager.h"

namespace qel {
namespace {
// Only the address matters: it is the key under which the handlers are added and removed.
const int kFlowTag = 0;
struct BattleState {
    engine::Event<> onFinishLevel;
    bool isGameNow = false;
    bool isFakeWin = false;
    bool isLeaveMatch = false;
    engine::Ref<::qel::TrenchManager> trenchManager;
    engine::Ref<::qel::TurnManager> turnManager;
    engine::Ref<::qel::SlingshotController> slingshot;
    engine::Ref<::qel::CameraController> camera;
    engine::Ref<AIPlayer> ai;
    ::qel::LevelConfig levelConfig;
};
BattleState& S() { return engine::Global<BattleState>(); }

template <class T>
engine::Ref<T> FindService(const char* name) {
    T* found = engine::Find::ObjectOfType<T>();
    // A missing service is logged and leaves an empty handle, and the set-up carries on; that is
    // why each use of a service checks its handle first.
    if (!found) engine::Log::Error("[InGameManager] => Initialization. The level has no {}", name);
    return found;
}

// Returns a copy of the team's list, empty when the team has none, so callers need no check of
// their own.
std::vector<InGamePersonage*> TeamOrEmpty(int teamId) {
    auto team = InGamePersonagesManager::GetPersonages(teamId);
    return team ? *team : std::vector<InGamePersonage*>{};
}
}  // namespace

engine::Event<>& InGameManager::OnStartLevel() { return BattleEvents::OnStartLevel(); }

void InGameManager::Subscribe() {
    auto& prepared = GameManager::OnLevelPrepared();
    // Removing before adding keeps one handler per event however often this runs; a doubled one
    // would start the battle twice on a single notice.
    prepared.Remove(&kFlowTag);
    prepared.Add(&kFlowTag, [] { Initialization(); });
    auto& fill = GameManager::OnFillLevelResult();
    fill.Remove(&kFlowTag);
    fill.Add(&kFlowTag, [](LevelResult& result) { SetResult(result); });
}
engine::Event<>& InGameManager::OnFinishLevel() { return S().onFinishLevel; }
bool InGameManager::IsGameNow() { return S().isGameNow; }
TrenchManager* InGameManager::TrenchManager() { return S().trenchManager.get(); }
AIPlayer* InGameManager::AIPLayer() { return S().ai.get(); }
TurnManager* InGameManager::TurnManager() { return S().turnManager.get(); }
SlingshotController* InGameManager::SlingshotController() { return S().slingshot.get(); }
CameraController* InGameManager::CameraController() { return S().camera.get(); }
const LevelConfig& InGameManager::LevelConfig() { return S().levelConfig; }

PrefabComponent* InGameManager::InstantiateInBattleScene(const PrefabRef& prefab) {
    // A new root goes to the active scene, which an additive level load leaves on the base
    // scene; born under a service of the level and let go, the object stays in the level.
    auto* service = S().turnManager.get();
    auto* instance = PrefabsManager::Instantiate(prefab, service ? service->transform() : nullptr);
    if (instance && service) instance->transform()->SetParent(nullptr, true);
    return instance;
}

void InGameManager::Initialization() {
    auto& s = S();
    // A second start would build a second set of personages over the running battle.
    if (s.isGameNow) {
        engine::Log::Error("[InGameManager] => Initialization refused: a battle is running");
        return;
    }
    // A start from the menu leaves the level's tap panel up otherwise.
    if (auto* panel = TutorialPanel::Instance()) panel->Hide();
    for (auto* camera : engine::Camera::allCameras())
        if (camera->gameObject()->name() == "LevelCamera") {
            camera->setEnabled(false);
            break;
        }
    SoundManager::PlaySound("StartGame", false, false, 0.8f);
    SoundManager::PlayMusic("VokMusic", true, 1, true);
    // The configuration has to be in place before the loop below, which creates the sides from it.
    SetLevelConfig();

    s.trenchManager = FindService<::qel::TrenchManager>("TrenchManager");
    s.turnManager = FindService<::qel::TurnManager>("TurnManager");
    s.slingshot = FindService<::qel::SlingshotController>("SlingshotController");
    s.camera = FindService<::qel::CameraController>("CameraController");
    if (auto* camera = s.camera.get()) camera->Initialization();
    // The trenches are set up before the loop places the first personages on them.
    if (auto* trenches = s.trenchManager.get()) trenches->Initialization();

    for (auto& [teamId, side] : s.levelConfig.Players) {
        InGamePersonagesManager::CreatePersonages(teamId, side);
        if (auto* trenches = s.trenchManager.get()) trenches->SetPersonagesOnTrench(teamId, TeamOrEmpty(teamId));
    }
    s.ai = FindService<AIPlayer>("AIPlayer");
    if (auto* ai = s.ai.get()) ai->Initialization();
    if (auto* sling = s.slingshot.get()) sling->Init();
    const int pattern = LevelsManager::CurrentLevel() == 0 ? 0 : -1;
    // This comes after the loop because it needs the personages of both teams. Level 0 passes
    // pattern 0 and every other level -1.
    if (auto* turns = s.turnManager.get()) turns->Init(TeamOrEmpty(0), TeamOrEmpty(1), pattern);

    // Set before the event, so a listener that asks IsGameNow gets true. Until this point a second
    // call of Initialization would not be refused.
    s.isGameNow = true;
    OnStartLevel().Invoke();
}

void InGameManager::SetLevelConfig() {
    auto* scene = engine::Find::ObjectOfType<InGameManager>();
    // The test configuration needs both an InGameManager in the scene and its useTestConfig, which
    // is on by default; a scene without the component gets a generated battle.
    S().levelConfig = scene && scene->useTestConfig ? scene->testLevelConfig : LevelConfigGenerator::GetLevelConfig(-1);
}

void InGameManager::FinishGame() {
    auto& s = S();
    // Once per battle: a late game-over sequence or a second leave must not finish it again.
    if (!s.isGameNow) return;
    // Cleared before any other call, so a FinishGame triggered by one of the steps below returns
    // at once.
    s.isGameNow = false;
    GameManager::FinishLevel();
    if (auto* camera = s.camera.get()) camera->Cleanup();
    if (auto* turns = s.turnManager.get()) turns->Cleanup();
    if (auto* sling = s.slingshot.get()) sling->DeactivateSling();
    RankManager::OnFinishLevel();
    // Listeners run after the camera and turns have been cleaned up and the sling deactivated, so
    // they should not count on those still being active.
    s.onFinishLevel.Invoke();
    auto result = GameManager::GetLevelResult();
    // A missing result counts as a defeat here.
    SoundManager::PlaySound(result && result->IsComplete ? "Victory" : "Defeat");
    SoundManager::PlayRandomMusic();
}

void InGameManager::LeaveMatch() {
    auto& s = S();
    s.isLeaveMatch = true;
    // The flag is up only during this call, so the result has to be filled within it to count as a
    // left match. When no battle runs, FinishGame returns at once and the flag has no effect.
    FinishGame();
    s.isLeaveMatch = false;
}

void InGameManager::FakeWin() {
    auto& s = S();
    s.isFakeWin = true;
    FinishGame();
    s.isFakeWin = false;
}

void InGameManager::SetResult(LevelResult& result) {
    auto& s = S();
    if (s.isFakeWin) {
        // This replaces the battle's configuration, so the reward read below comes from the new
        // one.
        SetLevelConfig();
        result.IsComplete = true;
        result.Rating = 50;
        result.LevelExperience = s.levelConfig.ExperienceReward;
    } else if (s.isLeaveMatch) {
        result.IsComplete = false;
        result.IsLeaveMatch = true;
        result.LevelExperience = 0;
    } else {
        // The battle counts as won unless a living enemy is found: one survivor out of three gives
        // a rating of 0, while a missing or empty enemy list leaves the value true and gives 50.
        bool allDead = true;
        if (auto enemies = InGamePersonagesManager::GetPersonages(1))
            for (auto* p : *enemies) allDead = allDead && p->IsDead();
        result.IsComplete = allDead;
        result.Rating = allDead ? 50.0f : 0.0f;
        result.LevelExperience = s.levelConfig.ExperienceReward;
    }
}

}  // namespace qel
