#pragma once
// The reward chest: every second win earns one; a claim deals three cards (gold that grows
// with the win's experience, or equipment), grants them, and marks the oldest chest claimed.
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"

#include <optional>
#include <utility>
#include <vector>

namespace qel {

struct LevelResult;

class OneOfThreeManager {
public:
    static constexpr int needRewardCount = 2;

    // The claimed chest's win number, after its cards were granted.
    static engine::Event<int>& OnOneOfThreeRewardsClaim();

    // Sets up once: fetches the data and listens to the battle's finish, ahead of the win
    // counter (the win counter makes sure of that whichever is touched first).
    static void Initialization();

    static void CheckAddChest(const LevelResult& levelResult);
    static bool CanClaimReward();
    // Three cards of the oldest waiting chest; none without one.
    static std::optional<std::vector<OneOfTreeRewardData>> GenerateRewardDatas();
    static void OnClaimReward(const std::vector<OneOfTreeRewardData>& rewardData);
    // (need, progress)
    static std::pair<int, int> GetWinsCountToReward();
    static const std::vector<OneOfTreeRewardData>& GetCurrRewardData();

private:
    static void OnFinishLevel();
};

}  // namespace qel
