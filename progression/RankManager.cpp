/*
 * Derives the player's rank from the rating held in the wallet; the rank itself is not stored. The
 * designer's ladder is loaded on first use and read from shared state afterwards. OnFinishLevel
 * compares the rank before and after adding a battle's rating, and on a change grants the reward
 * and notifies listeners.
 */
#include "progression/RankManager.h"

#include "core/data/EntitiesDataManager.h"
#include "core/flow/GameManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/EntityRewards.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct RankState {
    bool initialized = false;
    std::vector<RankData> ranks;  // ladder order, each rank once
    bool isNewRankAchieved = false;
    engine::Event<RankType> onRankAchieve;
};
RankState& S() {
    auto& s = engine::Global<RankState>();
    if (!s.initialized) {
        // Set whether or not the data is found, so a first use without manager data leaves the
        // ladder empty and the load is not repeated.
        s.initialized = true;
        if (auto data = EntitiesDataManager::GetManagerData<RankDataManager>())
            for (const auto& rank : data->RankDatas) {
                const bool listed = std::any_of(s.ranks.begin(), s.ranks.end(),
                                                [&](const RankData& r) { return r.Type == rank.Type; });
                // For a repeated rank type the first entry stays and later ones are dropped.
                if (!listed) s.ranks.push_back(rank);
            }
    }
    return s;
}

}  // namespace

// Goes past S(), so subscribing does not load the ladder.
engine::Event<RankType>& RankManager::OnRankAchieve() { return engine::Global<RankState>().onRankAchieve; }

int RankManager::GetPlayerRating() { return Stock::GetCount(StaticIds::Rating); }

RankType RankManager::GetPlayerRank() {
    const int rating = GetPlayerRating();
    RankType result = RankType::None;
    for (const auto& rank : S().ranks) {
        // Stopping early relies on Count rising along the ladder. With counts 0, 100 and 300, a
        // rating of 150 passes the first two and gives the second rank.
        if (rank.Count > rating) break;
        result = rank.Type;
    }
    return result;
}

RankType RankManager::GetNextRank() {
    const auto& ranks = S().ranks;
    if (ranks.empty()) return RankType::None;
    const RankType current = GetPlayerRank();
    // A ladder without a None entry: an unranked player heads for the first rank.
    if (current == RankType::None && ranks.front().Type != RankType::None) return ranks.front().Type;
    // The loop stops one short of the end, so the top rank has no successor and falls through to
    // the last entry.
    for (std::size_t i = 0; i + 1 < ranks.size(); ++i)
        if (ranks[i].Type == current) return ranks[i + 1].Type;
    return ranks.back().Type;
}

const RankData* RankManager::GetRankData(RankType rankType) {
    for (const auto& rank : S().ranks)
        if (rank.Type == rankType) return &rank;
    engine::Log::Error("[RankManager] => GetRankData => doesn't contains rankType: {0}", static_cast<int>(rankType));
    // A found pointer refers into the shared ladder, so the caller does not own it.
    return nullptr;
}

const RankData* RankManager::GetRankData() { return GetRankData(GetPlayerRank()); }

const std::vector<RankData>& RankManager::GetRankDatas() { return S().ranks; }

bool RankManager::IsNewRankAchieve() { return S().isNewRankAchieved; }

float RankManager::GetProgress() {
    const RankType current = GetPlayerRank();
    const RankType next = GetNextRank();
    // A ladder without a None entry: an unranked player starts from 0.
    const RankData* from = nullptr;
    for (const auto& rank : S().ranks)
        if (rank.Type == current) from = &rank;
    const int base = from ? from->Count : 0;
    const RankData* to = nullptr;
    for (const auto& rank : S().ranks)
        if (rank.Type == next) to = &rank;
    // Covers the top rank and an empty ladder, and keeps the division below from meeting a zero or
    // negative span.
    if (!to || next == current || to->Count <= base) return 1.f;
    // From 100 to 300 with a rating of 150 this gives 50 / 200 = 0.25.
    return std::clamp(static_cast<float>(GetPlayerRating() - base) / static_cast<float>(to->Count - base), 0.f, 1.f);
}

void RankManager::OnFinishLevel(const LevelResult* fakeResult) {
    auto& s = S();
    // Cleared first, so a call that finds no result does not keep the flag of the battle before.
    s.isNewRankAchieved = false;
    std::shared_ptr<LevelResult> finished;
    if (!fakeResult) {
        // The shared pointer keeps the result alive while the raw pointer is used below.
        finished = GameManager::GetLevelResult();
        fakeResult = finished.get();
    }
    if (!fakeResult) return;
    // Has to be read before the rating is added, since the rank is computed from the wallet each
    // time.
    const RankType before = GetPlayerRank();
    // Under the default rounding mode 2.5 adds 2 and 3.5 adds 4.
    Stock::Add(StaticIds::Rating, static_cast<int>(std::nearbyint(fakeResult->Rating)), AnalResType::None);
    const RankType after = GetPlayerRank();
    s.isNewRankAchieved = before != after;
    if (!s.isNewRankAchieved) return;
    // A jump over several ranks grants the reward of the rank reached, not those passed on the
    // way.
    for (const auto& rank : s.ranks)
        if (rank.Type == after) EntityRewards::Grant(rank.RewardId, rank.RewardCount, rank.RewardCount);
    s.onRankAchieve.Invoke(after);
}

}  // namespace qel
