/*
 * Lays out the ladder of ranks and keeps its row states, progress bar and scroll position in step
 * with the player's rank. Init must run before UpdateItems, because it binds sorted ranks to the
 * child rows and trims the shared row list to those in use. UpdateItems then finds the next rank's
 * row, paints the rows around it, fills the bar and passes the row index to ScrollTo. Index 0 is
 * the highest rank, so a larger index means a lower rank.
 */
#include "progression/windows/RankRewardsContent.h"

#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "progression/RankManager.h"
#include "progression/windows/RankRewardsItem.h"

#include <algorithm>
#include <cmath>

namespace qel {

void RankRewardsContent::Init() {
    rows_.clear();
    for (auto* row : gameObject()->GetComponentsInChildren<RankRewardsItem>()) rows_.emplace_back(row);
    std::vector<RankData> ranks;
    for (const auto& rank : RankManager::GetRankDatas())
        if (rank.Type != RankType::None) ranks.push_back(rank);
    // Highest enum value first, which lets UpdateItems treat every row after the next rank as
    // already earned.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](const RankData& a, const RankData& b) { return a.Type > b.Type; });
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool used = i < ranks.size();
        rows_[i]->gameObject()->SetActive(used);
        if (used) rows_[i]->UpdateItem(ranks[i]);
    }
    // Ranks beyond the available rows are logged and dropped; with 12 ranks and 10 rows the two
    // lowest go unseen.
    for (std::size_t i = rows_.size(); i < ranks.size(); ++i)
        engine::Log::Error("RankRewardsContent.Init => no row for rank {0}", static_cast<int>(ranks[i].Type));
    // Only the rows that show a rank count from here on.
    rows_.resize(std::min(rows_.size(), ranks.size()));
    if (auto* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(0);
}

void RankRewardsContent::UpdateItems() {
    const RankType next = RankManager::GetNextRank();
    const int count = static_cast<int>(rows_.size());
    // Index of the next rank's row, or -1 until it is found. Rows up to and including it become
    // NotTaken and those after it Taken.
    int k = -1;
    for (int i = 0; i < count; ++i) {
        auto* row = rows_[static_cast<std::size_t>(i)].get();
        if (k < 0) {
            row->SetState(RankRewardsItem::State::NotTaken);
            if (row->CurrRankType == next) k = i;
        } else {
            row->SetState(RankRewardsItem::State::Taken);
        }
    }
    // Must follow the loop above: Gold leaves the status images alone, so they keep the colour the
    // loop gave them. The min covers ladders shorter than four rows.
    for (int i = 0; i < std::min(count, 4); ++i) rows_[static_cast<std::size_t>(i)]->SetState(RankRewardsItem::State::Gold);

    float target = 0.0625f;
    if (k < 0) {
        if (count > 0) rows_.back()->SetState(RankRewardsItem::State::Current);
    } else {
        // Counts up from the bottom in steps of 0.1025. With 10 rows and k = 5 the fill is 3 *
        // 0.1025 + 0.0625 = 0.37.
        target = static_cast<float>(count - k - 2) * 0.1025f + 0.0625f;
    }
    const auto* general = RankManager::GetRankData(RankType::General);
    // At the top rank with its threshold reached, the first row turns from Gold to Taken and the
    // bar fills completely.
    if (RankManager::GetPlayerRank() == RankType::General && general &&
        RankManager::GetPlayerRating() >= general->Count && count > 0) {
        rows_.front()->SetState(RankRewardsItem::State::Taken);
        target = 1;
    }
    progressTarget_ = target;
    if (auto* bar = progressBar.get()) engine::DOFillAmount(bar, target, 0.1f).SetEase(engine::Ease::Linear);
    ScrollTo(k < 0 ? 0 : k);
}

void RankRewardsContent::ScrollTo(int row) {
    auto* scroll = scrollRect.get();
    if (!scroll || !scroll->content || row < 0 || row >= static_cast<int>(rows_.size())) return;
    const float contentHeight = scroll->content->rect().height;
    auto* viewport = scroll->viewport ? scroll->viewport.get() : engine::RectOf(scroll->gameObject());
    const float viewportHeight = viewport->rect().height;
    const float span = contentHeight - viewportHeight;
    // Content that fits the viewport has nothing to scroll, and returning here also keeps the
    // division below away from zero.
    if (span <= 0) {
        scroll->setVerticalNormalizedPosition(1);
        return;
    }
    auto* rt = engine::RectOf(rows_[static_cast<std::size_t>(row)]->gameObject());
    // Puts the row's middle kScrollMargin below the viewport's middle, within the scrollable span.
    // With content 2000, viewport 1000, row y -900 and height 200, the offset is 900 + 100 - 500 -
    // 250 = 250, so the position is 0.75, where 1 is the top.
    const float offset = std::clamp(std::fabs(rt->anchoredPosition().y) + rt->rect().height / 2 -
                                        viewportHeight / 2 - kScrollMargin,
                                    0.f, span);
    scroll->setVerticalNormalizedPosition(1 - offset / span);
}

}  // namespace qel
