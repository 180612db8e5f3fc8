#pragma once
// The battle's entry points used by the level flow. Until the trench battle exists these
// only keep the state the flow and the analytics rely on.
#include "core/flow/LevelResult.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace qel {

// The component on a personage's object.
class InGamePersonage : public engine::Component {};

class TurnManager : public engine::Component {
public:
    // Raised once per turn with the personage whose turn begins.
    engine::Event<InGamePersonage*> OnTurnStart;
};

class InGameManager {
public:
    // Hooks the battle onto the level flow's steps; the start-up calls it once.
    static void Subscribe();
    // Sets up the battle of the current level; its last step raises OnStartLevel (the
    // notice lives in BattleEvents, so listeners below the battle reach it).
    static void Initialization();
    static engine::Event<>& OnStartLevel();
    // Fills IsComplete, Rating, IsLeaveMatch and LevelExperience of a new result.
    static void SetResult(LevelResult& result);
    // Ends the battle: the level flow builds the result and loads the next level.
    static void FinishGame();
    static bool IsGameNow();
    // None before the first battle has started.
    static ::qel::TurnManager* TurnManager();

    // How the current battle went, until the battle itself decides it.
    struct Outcome {
        bool fakeWin = false;
        bool leftMatch = false;
        bool enemyTeamDead = false;
        float experienceReward = 0;
    };
    static Outcome& outcome();
};

}  // namespace qel
