/*
 * Reads rank, rating and progress afresh from the rank manager at start and after each finished
 * level, and writes them to whichever widgets are set. It keeps no copy of its own, so a rating
 * changed at another moment shows only at the next UpdatePanel.
 */
#include "progression/ui/RankRewardsPanel.h"

#include "battle/flow/InGameManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "progression/RankManager.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

namespace qel {

void RankRewardsPanel::Start() {
    if (auto* b = button.get()) b->onClick.Add(this, [this] { OnOpenRankRewardsWindowClick(); });
    UpdatePanel();
    InGameManager::OnFinishLevel().Add(this, [this] { UpdatePanel(); });
}

void RankRewardsPanel::OnDestroy() {
    if (auto* b = button.get()) b->onClick.RemoveOwner(this);
    InGameManager::OnFinishLevel().RemoveOwner(this);
}

void RankRewardsPanel::OnOpenRankRewardsWindowClick() { WindowManager::OpenWindow(WindowType::RankRewardWindow); }

void RankRewardsPanel::UpdatePanel() {
    const RankType rank = RankManager::GetPlayerRank();
    const RankType next = RankManager::GetNextRank();
    const RankData* current = RankManager::GetRankData(rank);
    const RankData* nextData = RankManager::GetRankData(next);
    // The data pointer can be null for a rank without an entry; the badge then gets an empty
    // sprite name.
    if (auto* img = currentBadge.get()) img->sprite = current ? current->Sprite : std::string();
    // The empty second argument is the fallback for a rank value that has no described name, which
    // leaves the title blank.
    if (auto* t = currentTitle.get())
        t->text = rank == RankType::None ? std::string("Unranked") : std::string(boost::describe::enum_to_string(rank, ""));
    if (auto* img = nextBadge.get()) img->sprite = nextData ? nextData->Sprite : std::string();
    // The second number is the next rank's Count: a rating of 120 against a Count of 200 reads
    // 120/200, or 120/0 without data.
    if (auto* t = nextText.get())
        t->text = fmt::format("{0}/{1}", RankManager::GetPlayerRating(), nextData ? nextData->Count : 0);
    // The manager's progress is full at the top rank and counts from 0 without a None entry.
    if (auto* bar = progressBar.get())
        engine::DOFillAmount(bar, RankManager::GetProgress(), 0.1f).SetEase(engine::Ease::Linear);
}

}  // namespace qel
