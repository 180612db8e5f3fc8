/*
 * Turns a finished battle's result into paid rewards and shows them. The static entry point
 * records the result in global state, copies it onto the window if one exists, and then asks the
 * window manager to open it. Opening picks the outcome panel, pays the wallet and fills the reward
 * cells. Continue closes the window and later replays the same reward list as flying icons, so
 * that list has to outlive the closing. The flights are display only: the wallet has the full sums
 * before the first icon moves.
 */
#include "progression/windows/VictoryDefeatWindow.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Find.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "inventory/InventoryManager.h"
#include "progression/InGameLevelReward.h"
#include "progression/RankManager.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/windows/NewRankWindow.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {
namespace {
// Kept apart from any window instance, so the latest result and the number of openings are
// recorded even when no window is found.
struct VictoryDefeatState {
    int openCount = 0;
    VictoryDefeatWindow::Opened last;
};
VictoryDefeatState& S() { return engine::Global<VictoryDefeatState>(); }
}  // namespace

void VictoryDefeatWindow::OpenWindowData(const LevelResult& levelResult) {
    auto& s = S();
    s.last.isVictory = levelResult.IsComplete;
    s.last.experience = static_cast<int>(levelResult.LevelExperience);
    s.openCount += 1;
    // The result must be on the window before it opens, because opening reads both fields to
    // choose the panel and compute the gold.
    if (auto* window = WindowManager::GetWindow<VictoryDefeatWindow>(WindowType::VictoryDefeatWindow)) {
        window->lvlExp = s.last.experience;
        window->isVictory = s.last.isVictory;
    }
    WindowManager::OpenWindow(WindowType::VictoryDefeatWindow);
}

int VictoryDefeatWindow::openCount() { return S().openCount; }
const VictoryDefeatWindow::Opened& VictoryDefeatWindow::lastOpened() { return S().last; }

void VictoryDefeatWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* button = continueButton.get()) {
        // Removing this owner's handler before adding it keeps a single subscription, so one click
        // continues once.
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { OnContinueButtonClick(); });
    }
    // A list that already has entries is kept as it is; the search is only the fallback for an
    // empty one.
    if (rewardItems.empty())
        for (auto* item : gameObject()->GetComponentsInChildren<RewardItem>(true)) rewardItems.emplace_back(item);
    if (flyTargets.empty())
        for (auto* target : engine::Find::ObjectsOfType<FlyResourceTarget>(true)) flyTargets.emplace_back(target);
    if (auto* panel = victoryShowable.get()) panel->HideImmediately();
    if (auto* panel = defeatShowable.get()) panel->HideImmediately();
}

// Each call draws and pays a fresh set of rewards through UpdateRewards, so it must run once per
// battle. The contents are prepared before the window is shown.
void VictoryDefeatWindow::OpenWindow() {
    specialRewardCount = 0;
    specialRewardId = 0;
    UpdateWindow();
    UpdateRewards();
    ShowImmediately();
    if (auto* back = scrollingBackAnim.get()) back->PlayAnim();
}

// Shows one panel and hides none: it relies on Initialization and CloseWindow having hidden both.
// The rotating effect belongs to the victory branch alone.
void VictoryDefeatWindow::UpdateWindow() {
    if (!isVictory) {
        if (auto* panel = defeatShowable.get()) panel->ShowImmediately();
        return;
    }
    if (auto* panel = victoryShowable.get()) panel->ShowImmediately();
    if (auto* rotate = rotateAnim.get()) rotate->PlayAnim();
}

void VictoryDefeatWindow::AddReward(int id, int count) {
    // Two units sharing a resource show the sum they were paid.
    auto it = std::find_if(rewards.begin(), rewards.end(), [id](const auto& e) { return e.Key == id; });
    // Merging affects the list, not the payment. Two units paid 5 and 6 of the same resource give
    // one entry of 11, while the wallet receives two separate additions.
    if (it != rewards.end())
        it->Value += count;
    else
        rewards.push_back({id, count});
    Stock::Add(id, count, AnalResType::None, "", true);
}

void VictoryDefeatWindow::UpdateRewards() {
    // Every draw is made, used or not, so the draws after it do not depend on the outcome.
    const float scale = InGameLevelReward::GetSoftScale(isVictory);
    // The product is rounded to the nearest whole number with halves going to the even side: a
    // scale of 0.5 and 25 experience give 12.5, which becomes 12.
    const int gold = static_cast<int>(engine::Format::RoundHalfToEven(static_cast<double>(scale) * lvlExp));
    const int gems = engine::Random::Range(0, 3);
    // All cells are hidden first, so a list shorter than the last one leaves no old reward on
    // screen.
    for (auto& item : rewardItems)
        if (auto* cell = item.get()) cell->gameObject()->SetActive(false);
    rewards.clear();
    // With no experience nothing is paid, the list stays empty and all cells remain hidden.
    if (lvlExp > 0) {
        AddReward(StaticIds::Gold, gold);
        if (gems > 0) AddReward(StaticIds::Gem, gems);
        for (int unit : SquadSaveManager::GetSave()) {
            const int count = engine::Random::Range(4, 7);
            AddReward(EntitiesDataManager::GetComponent<PersonageComponentData>(unit).ResourceId, count);
        }
    }
    // The cells limit what is listed, not what is paid. With six rewards and four cells, the first
    // four are shown and the other two are still in the wallet and in the list that flies later.
    const std::size_t shown = std::min(rewards.size(), rewardItems.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto* cell = rewardItems[i].get();
        if (!cell) continue;
        cell->UpdateItem(rewards[i].Key, rewards[i].Value);
        cell->gameObject()->SetActive(true);
    }
}

// Leaves the reward list untouched on purpose of order: Continue closes the window first and reads
// the list afterwards.
void VictoryDefeatWindow::CloseWindow() {
    HideImmediately();
    if (auto* rotate = rotateAnim.get()) rotate->StopAnim();
    if (auto* panel = victoryShowable.get()) panel->HideImmediately();
    if (auto* panel = defeatShowable.get()) panel->HideImmediately();
    if (auto* back = scrollingBackAnim.get()) back->StopAnim();
}

// Only stores the values for the next opening; OpenWindowData overwrites both fields when it is
// the one that opens the window.
void VictoryDefeatWindow::OnLevelFinished(int exp, bool victory, int /*currLvl*/) {
    lvlExp = exp;
    isVictory = victory;
}

// Whether a new rank was reached decides when the icons fly: at once, or from the callback handed
// to the rank window, so the two do not overlap.
void VictoryDefeatWindow::OnContinueButtonClick() {
    WindowManager::CloseWindow(this);
    const bool newRank = RankManager::IsNewRankAchieve();
    WindowManager::OpenWindow(WindowType::BattleWindow);
    if (newRank) {
        // The callback may run after this window is gone, so it holds a reference it can test
        // instead of a bare pointer.
        engine::Ref<VictoryDefeatWindow> self(this);
        NewRankWindow::OpenWindowData([self] {
            if (auto* window = self.get()) window->OnAddAllRewards();
        });
    } else {
        OnAddAllRewards();
    }
}

// Pays nothing, so running it again would repeat the flights without changing the wallet. The
// first fly target that accepts the id wins.
void VictoryDefeatWindow::OnAddAllRewards() {
    for (const auto& [id, count] : rewards) {
        if (id == StaticIds::SpecialReward) continue;
        FlyResourceTarget* target = nullptr;
        for (auto& ref : flyTargets)
            if (auto* candidate = ref.get(); candidate && candidate->ContainsResId(id)) {
                target = candidate;
                break;
            }
        // Already in the wallet; without a counter to fly to it simply does not fly.
        if (!target) continue;
        // The target is looked up again on landing, since it may have been destroyed while the
        // icons were in the air.
        engine::Ref<FlyResourceTarget> landing(target);
        FlyResourcesAnim::PlayFlyResourceAnim(
            id, count, target->transform(), target->PosTo(), [] { WindowManager::UpdateResourceBar(); },
            [landing] {
                if (auto* t = landing.get()) t->PlayPump();
            });
    }
}

void VictoryDefeatWindow::OnAddSpecialReward() {
    const int id = specialRewardId;
    if (EntitiesDataManager::HasComponent<PersonageComponentData>(id)) {
        UnitUpgradeManager::OpenUnit(id);
    } else if (EntitiesDataManager::HasComponent<EquipmentTypeComponent>(id)) {
        InventoryManager::Add(id, 0);
    } else if (id == StaticIds::Gem) {
        Stock::Add(StaticIds::Gem, specialRewardCount, AnalResType::None, "", true);
    }
}

}  // namespace qel
