/*
 * Runs a chest opening: cards start face down, are turned by taps or all at once by Continue, and
 * the window then closes by itself. Rewards sit in shared data outside the window, and card number
 * i shows reward number i. Both ways of opening lead to OnAllOpened, which locks the Continue
 * group and schedules a pump animation followed by the close. The ids of those delayed calls are
 * kept so that reopening, closing or destroying the window can cancel them.
 */
#include "progression/windows/OneOfThreeRewardsWindow.h"

#include "core/delay/DelayCallManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "progression/windows/OneOfThreeRewardItem.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct ChestWindowData {
    std::vector<OneOfTreeRewardData> rewards;
    int specialRewardId = 0;
    int specialRewardCount = 0;
    int buildingId = 0;
    std::function<void()> onComplete;
};
// One shared instance, so the static OpenWindowData functions can store data without having the
// window.
ChestWindowData& Data() { return engine::Global<ChestWindowData>(); }
}  // namespace

void OneOfThreeRewardsWindow::OpenWindowData(const std::vector<OneOfTreeRewardData>& rewards) {
    // Copied, so the caller's list need not outlive the call; it is stored before opening because
    // card taps read it.
    Data().rewards = rewards;
    WindowManager::OpenWindow(WindowType::OneOfThreeRewardsWindow);
}

void OneOfThreeRewardsWindow::OpenWindowData(int specialRewardId, int specialRewardCount) {
    Data().specialRewardId = specialRewardId;
    Data().specialRewardCount = specialRewardCount;
    WindowManager::OpenWindow(WindowType::OneOfThreeRewardsWindow);
}

void OneOfThreeRewardsWindow::OpenWindowData(int specialRewardId, int specialRewardCount, int buildingId,
                                             std::function<void()> onComplete) {
    // Stored before delegating, since the shorter overload opens the window.
    Data().buildingId = buildingId;
    Data().onComplete = std::move(onComplete);
    OpenWindowData(specialRewardId, specialRewardCount);
}

void OneOfThreeRewardsWindow::Initialization(qel::WindowType windowType) {
    WindowBase::Initialization(windowType);
    Data().rewards.clear();
    items_.clear();
    // The order in which the children are returned sets each card's index, and so which reward it
    // shows.
    for (auto* item : gameObject()->GetComponentsInChildren<OneOfThreeRewardItem>())
        items_.emplace_back(item);
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->Init(static_cast<int>(i), [this](int index) { OnOpenButtonClick(index); });
    if (auto* b = continueButton.get()) b->onClick.Add(this, [this] { OnContinueButtonClick(); });
    if (auto* one = showOneByOne.get()) one->Hide();
}

void OneOfThreeRewardsWindow::OnDestroy() {
    // The delayed pump captures this window, so it must not run after the window is destroyed.
    CancelPending();
    if (auto* b = continueButton.get()) b->onClick.RemoveOwner(this);
    WindowBase::OnDestroy();
}

void OneOfThreeRewardsWindow::OpenWindow() {
    CancelPending();
    // Both values belong to one opening; a leftover allOpened_ would keep the new one from
    // scheduling its close.
    openCount_ = 0;
    allOpened_ = false;
    if (auto* g = continueGroup.get()) {
        // Restarts the fade from transparent and undoes the lock that OnAllOpened put on this
        // group.
        g->alpha = 0;
        engine::DOFade(g, 1, 0.25f);
        g->setInteractable(true);
        g->blocksRaycasts = true;
    }
    if (auto* back = scrollingBack.get()) back->PlayAnim();
    // Reset before showing, so cards turned in the previous opening do not appear face up.
    for (auto& item : items_)
        if (item) item->ResetItem();
    ShowImmediately();
    if (auto* one = showOneByOne.get()) one->Show();
    for (auto& item : items_)
        if (item) item->PlayAnim();
}

void OneOfThreeRewardsWindow::CloseWindow() {
    CancelPending();
    Hide();
    if (auto* back = scrollingBack.get()) back->StopAnim();
    for (auto& item : items_)
        if (item) item->StopAnim();
    if (auto* one = showOneByOne.get()) one->Hide();
    openCount_ = 0;
}

void OneOfThreeRewardsWindow::OnOpenButtonClick(int index) {
    // Rejects an index outside the list and a card reference that is no longer set.
    if (index < 0 || index >= static_cast<int>(items_.size()) || !items_[static_cast<std::size_t>(index)]) return;
    auto* item = items_[static_cast<std::size_t>(index)].get();
    // A second tap on an opened card must not count again, or the window would close with cards
    // still face down.
    if (item->isShown) return;
    const auto& rewards = Data().rewards;
    // The card stays face down and uncounted, so Continue is then the way to finish.
    if (index >= static_cast<int>(rewards.size())) {
        engine::Log::Error("OneOfThreeRewardsWindow.OnOpenButtonClick => no reward for card {0}", index);
        return;
    }
    item->UpdateItemToReward(rewards[static_cast<std::size_t>(index)].Id, rewards[static_cast<std::size_t>(index)].Count);
    // With three cards, the third successful tap brings the count to 3 and starts the closing.
    if (++openCount_ >= static_cast<int>(items_.size())) OnAllOpened();
}

void OneOfThreeRewardsWindow::OnContinueButtonClick() {
    const auto& rewards = Data().rewards;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto* item = items_[i].get();
        // Skips cards already turned and those without a reward. With three cards and two rewards,
        // the last one stays face down.
        if (!item || item->isShown || i >= rewards.size()) continue;
        item->UpdateItemToReward(rewards[i].Id, rewards[i].Count);
        ++openCount_;
    }
    // Called whatever the count, so Continue closes the window even if some card could not be
    // opened.
    OnAllOpened();
}

void OneOfThreeRewardsWindow::OnAllOpened() {
    // Continue after the last card would schedule the close twice.
    if (allOpened_) return;
    allOpened_ = true;
    if (auto* g = continueGroup.get()) {
        engine::DOFade(g, 0, 0.25f);
        // Input is cut at once, while the fade still takes 0.25 s.
        g->setInteractable(false);
        g->blocksRaycasts = false;
    }
    // The close runs in two stages: the pump after kPumpDelay, then the close kCloseDelay after
    // that.
    pendingCalls_.push_back(DelayCallManager::DelayCall(
        [this] {
            for (auto& item : items_)
                if (item) item->PlayPumpAnim();
            // The second call exists only once the first has run; adding its id to the same list
            // lets CancelPending stop either stage.
            pendingCalls_.push_back(DelayCallManager::DelayCall(
                [] { WindowManager::CloseWindow(WindowType::OneOfThreeRewardsWindow); }, kCloseDelay));
        },
        kPumpDelay));
}

void OneOfThreeRewardsWindow::CancelPending() {
    // Left running, a close scheduled for this opening would shut the next one.
    for (int id : pendingCalls_) DelayCallManager::Cancel(id);
    // Ids of calls that have already run stay in the list until this point; clearing it starts the
    // next opening with none.
    pendingCalls_.clear();
}

}  // namespace qel
