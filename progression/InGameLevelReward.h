#pragma once
// The random scales of a battle's rewards. The gold scale is drawn per result; the other
// members are hooks for scaled resource rewards that no feature uses yet. Sets itself up on
// first use and resets the running scale at every battle start.
namespace qel {

class InGameLevelReward {
public:
    static float SoftScale();
    static float HardScale();
    static float currSoftScale();

    // A whole number: 4 to 6 after a win, 1 to 2 after a loss.
    static float GetSoftScale(bool isVictory);
    static float GetResourceScale(bool isVictory);
    // A real number in [0.17, 0.2].
    static float GetBuildingResourceScale();
    static void UpdateSoftScale(float addValue);
    static void OnStartLevel();
};

}  // namespace qel
