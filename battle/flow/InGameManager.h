#pragma once
// The battle flow: starts a battle when the level flow's tap asks for it, fixes its
// configuration, sets the level scene's services up in a fixed order, and ends it once:
// the outcome goes into the level result, the services are torn down and the battle-end
// event is raised. Every battle system reaches the scene's services through here; the
// references are handles, so a finished level scene leaves them empty.
#include "battle/flow/LevelConfig.h"
#include "core/flow/LevelResult.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace qel {

class AIPlayer;
class CameraController;
class PrefabComponent;
struct PrefabRef;
class SlingshotController;
class TrenchManager;
class TurnManager;

// The scene's editor values of the battle flow.
class InGameManager : public engine::Component {
public:
    ::qel::LevelConfig testLevelConfig;
    bool useTestConfig = true;

    // Hooks the battle onto the level flow's steps; the start-up calls it once.
    static void Subscribe();
    // Refused, logged, while a battle runs. Called by the level flow's tap only.
    static void Initialization();
    // The scene's test configuration when it asks for it, else a generated one.
    static void SetLevelConfig();
    // Ends the running battle; does nothing when none runs.
    static void FinishGame();
    static void LeaveMatch();
    static void FakeWin();
    // Scene events that end the battle.
    static void OnKillAllEnemies() { FinishGame(); }
    static void OnDestroyWall() { FinishGame(); }
    // Fills IsComplete, Rating, IsLeaveMatch and LevelExperience of a new result.
    static void SetResult(LevelResult& result);

    static bool IsGameNow();
    static ::qel::TrenchManager* TrenchManager();
    static AIPlayer* AIPLayer();
    // None before the first battle has started.
    static ::qel::TurnManager* TurnManager();
    static ::qel::SlingshotController* SlingshotController();
    static ::qel::CameraController* CameraController();
    static const ::qel::LevelConfig& LevelConfig();
    // Instantiates a template without a parent, but in the running battle's level scene
    // (its agents walk that scene's mesh, and it goes when the scene does); in the active
    // scene when no battle has started.
    static PrefabComponent* InstantiateInBattleScene(const PrefabRef& prefab);

    // The notice lives with the level flow, so listeners below the battle reach it.
    static engine::Event<>& OnStartLevel();
    static engine::Event<>& OnFinishLevel();
};

}  // namespace qel
