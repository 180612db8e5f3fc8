#pragma once
// The reward chests earned and claimed, saved as "OneOfThreeSave". Sets itself up on first use.
#include "progression/data/OneOfThreeSave.h"

#include <optional>
#include <tuple>

namespace qel {

class OneOfThreeSaveManager {
public:
    // Records the chest of win winsCount; a win already recorded keeps its entry.
    static void SaveChest(int winsCount, float expCount);
    // (found, win number, experience) of the oldest chest not claimed yet.
    static std::tuple<bool, int, float> GetWinsToExp();
    static std::optional<OrderedEntry<int, float>> GetNextWinReward();
    static void OnClaimReward(int winsCount);
    // The win number of the last chest claimed.
    static int GetSave();

    static void LoadSave();
    static void Save();
    static OneOfThreeSave CreateDefaultSave();
};

}  // namespace qel
