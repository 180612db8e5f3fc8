/*
 * Turns finished battles into reward chests and chests into cards. The finish handler records a
 * chest through OneOfThreeSaveManager when the coming win number is a multiple of needRewardCount.
 * GenerateRewardDatas deals cards for the oldest waiting chest and keeps a copy in the shared
 * state, and OnClaimReward grants the cards passed to it and marks that chest claimed. The win
 * count comes from MatchmakingSaveManager, so the two set each other up, and this handler must
 * stay ahead of the win counter's.
 */
#include "progression/OneOfThreeManager.h"

#include "battle/flow/InGameManager.h"
#include "core/data/EntitiesDataManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelResult.h"
#include "core/wallet/StaticIds.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "progression/EntityRewards.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/OneOfThreeSaveManager.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct ChestState {
    bool initialized = false;
    std::shared_ptr<const OneOfTreeRewardManagerData> data;
    std::vector<OneOfTreeRewardData> tempRewardData;
    engine::Event<int> onClaim;
};
ChestState& S() { return engine::Global<ChestState>(); }
const int kTag = 0;

// An equipment card; with no equipment listed the card turns into gold.
OneOfTreeRewardData EquipmentCard(int goldCount) {
    const auto* data = S().data.get();
    // Missing data and an empty list end the same way, so a hand has three cards even without
    // equipment.
    if (!data || data->OneOfTreeEquipmentRewards.empty()) {
        engine::Log::Error("OneOfThreeManager.GenerateRewardDatas => no equipment rewards, a gold card instead");
        return {0, StaticIds::Gold, goldCount};
    }
    const auto& list = data->OneOfTreeEquipmentRewards;
    // The result is used directly as an index, which relies on Range leaving out its upper bound.
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    return {0, list[static_cast<std::size_t>(index)], 1};
}
}  // namespace

engine::Event<int>& OneOfThreeManager::OnOneOfThreeRewardsClaim() { return S().onClaim; }

void OneOfThreeManager::Initialization() {
    auto& s = S();
    if (s.initialized) return;
    // Set before MatchmakingSaveManager::Init below, which calls back here; the flag stops the two
    // from calling each other without end.
    s.initialized = true;
    s.data = EntitiesDataManager::GetManagerData<OneOfTreeRewardManagerData>();
    auto& finished = InGameManager::OnFinishLevel();
    finished.Remove(&kTag);
    finished.Add(&kTag, [] { OnFinishLevel(); });
    // Comes after this handler is added, so the win counter's handler lands behind it when the
    // chest is the first of the two to be touched.
    MatchmakingSaveManager::Init();
}

void OneOfThreeManager::OnFinishLevel() {
    if (auto result = GameManager::GetLevelResult()) CheckAddChest(*result);
}

void OneOfThreeManager::CheckAddChest(const LevelResult& levelResult) {
    Initialization();
    if (!levelResult.IsComplete) return;
    // Runs before the win counter on the same event: its count is still the one before
    // this battle.
    const int win = MatchmakingSaveManager::GetWinsCount() + 1;
    // With 3 wins before this battle win is 4, and 4 % 2 is 0, so chest 4 is recorded; with 4
    // before, 5 % 2 is 1 and there is none.
    if (win <= 0 || win % needRewardCount != 0) return;
    OneOfThreeSaveManager::SaveChest(win, levelResult.LevelExperience);
}

bool OneOfThreeManager::CanClaimReward() {
    Initialization();
    return std::get<0>(OneOfThreeSaveManager::GetWinsToExp());
}

// Each call draws a new hand and replaces the kept one; the chest stays waiting until
// OnClaimReward.
std::optional<std::vector<OneOfTreeRewardData>> OneOfThreeManager::GenerateRewardDatas() {
    Initialization();
    const auto [found, win, experience] = OneOfThreeSaveManager::GetWinsToExp();
    if (!found) return std::nullopt;
    // Rounds to the nearest whole number: an experience of 12.34 gives 123 gold.
    const int gold = static_cast<int>(std::nearbyint(experience * 10));
    std::vector<OneOfTreeRewardData> cards;
    // Only this first card can be gold by the draw; the other two are gold only when no equipment
    // is listed.
    if (engine::Random::value() >= 0.25f)
        cards.push_back({0, StaticIds::Gold, gold});
    else
        cards.push_back(EquipmentCard(gold));
    cards.push_back(EquipmentCard(gold));
    cards.push_back(EquipmentCard(gold));
    // Swaps each place from the last down with a random one at or before it, so the gold card's
    // position tells nothing.
    for (int n = static_cast<int>(cards.size()); n > 1; --n) {
        const int k = engine::Random::Range(0, n);
        std::swap(cards[static_cast<std::size_t>(n - 1)], cards[static_cast<std::size_t>(k)]);
    }
    S().tempRewardData = cards;
    return cards;
}

void OneOfThreeManager::OnClaimReward(const std::vector<OneOfTreeRewardData>& rewardData) {
    Initialization();
    for (const auto& card : rewardData) EntityRewards::Grant(card.Id, card.Count, 1);
    const auto [found, win, experience] = OneOfThreeSaveManager::GetWinsToExp();
    (void)experience;
    if (!found) return;
    // Raised before the chest is marked claimed, so a handler that asks CanClaimReward still finds
    // this chest waiting.
    S().onClaim.Invoke(win);
    OneOfThreeSaveManager::OnClaimReward(win);
}

std::pair<int, int> OneOfThreeManager::GetWinsCountToReward() {
    Initialization();
    // Counts from the last claimed chest: 5 wins with chest 4 claimed give progress 1. With chests
    // 2 and 4 both waiting the difference is 4, and the clamp shows a full 2.
    const int progress = MatchmakingSaveManager::GetWinsCount() - OneOfThreeSaveManager::GetSave();
    return {needRewardCount, std::clamp(progress, 0, needRewardCount)};
}

const std::vector<OneOfTreeRewardData>& OneOfThreeManager::GetCurrRewardData() { return S().tempRewardData; }

}  // namespace qel
