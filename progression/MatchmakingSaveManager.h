#pragma once
// The player's lifetime counts of battles and wins, saved as "MatchmakingSave"; the reward
// chest and the profile read them. Counts after each battle's own finish. Sets itself up on
// first use; start-up calls Init so the first battle of a run is counted.
#include "engine/Event.h"
#include "progression/data/MatchmakingSave.h"

namespace qel {

class MatchmakingSaveManager {
public:
    // Raised each time the win count grows.
    static engine::Event<>& OnWinsCountUpdate();

    static void Init();
    static int GetWinsCount();
    static int GetGamesCount();
    // Adds count wins (announced), then count games.
    static void AddWinsGames(int count);
    // A finished battle: a game, and a win when its result is complete.
    static void OnFinishLevel();

    static void Save();
    static void LoadSave();
    static MatchmakingSave CreateDefaultSave();
};

}  // namespace qel
