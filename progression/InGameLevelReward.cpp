/*
 * Draws random reward scales and keeps a running soft scale. Every public method goes through S(),
 * even those that need no state, so whichever is called first subscribes the reset to the battle
 * start.
 */
#include "progression/InGameLevelReward.h"

#include "battle/flow/InGameManager.h"
#include "engine/Random.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct RewardScaleState {
    bool initialized = false;
    float softScale = 5;
    float hardScale = 0.1f;
    float currSoftScale = 5;
};
// Only its address matters: it identifies this file's handler in the event.
const int kTag = 0;

RewardScaleState& S() {
    auto& s = engine::Global<RewardScaleState>();
    if (!s.initialized) {
        s.initialized = true;
        auto& started = InGameManager::OnStartLevel();
        // Removing first keeps a single handler even if one under this tag is still attached.
        started.Remove(&kTag);
        started.Add(&kTag, [] { InGameLevelReward::OnStartLevel(); });
        s.currSoftScale = s.softScale;
    }
    return s;
}

// Inclusive whole-number ranges; the engine's integer range leaves out its top.
float WholeScale(bool isVictory) {
    return static_cast<float>(isVictory ? engine::Random::Range(4, 7) : engine::Random::Range(1, 3));
}
}  // namespace

float InGameLevelReward::SoftScale() { return S().softScale; }
float InGameLevelReward::HardScale() { return S().hardScale; }
float InGameLevelReward::currSoftScale() { return S().currSoftScale; }

float InGameLevelReward::GetSoftScale(bool isVictory) {
    S();
    return WholeScale(isVictory);
}

float InGameLevelReward::GetResourceScale(bool isVictory) {
    S();
    return WholeScale(isVictory);
}

float InGameLevelReward::GetBuildingResourceScale() {
    S();
    return engine::Random::Range(0.17f, 0.2f);
}

// addValue is a share of the base scale, not of the running one: 0.2 adds 5 * 0.2 = 1, taking 5 to
// 6, then 7.
void InGameLevelReward::UpdateSoftScale(float addValue) {
    auto& s = S();
    s.currSoftScale += s.softScale * addValue;
}

void InGameLevelReward::OnStartLevel() {
    auto& s = S();
    s.currSoftScale = s.softScale;
}

}  // namespace qel
