/*
 * Refreshes and shows the merge screen, and runs a tutorial for one quest on top of it.
 * Initialization must come before the first open, as it sets up both panels and the merged-update
 * hook. Each open redraws the items, slots and tab before Show, then may start the tutorial. That
 * runs on subscriptions of its own until a merged update ends it. Closing the window only hides
 * it, so a tutorial under way is still on at the next open.
 */
#include "inventory/windows/MergeWindow.h"

#include "inventory/MergeManager.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/MergeEquipmentItemContent.h"
#include "inventory/windows/MergePanel.h"
#include "progression/QuestManager.h"
#include "shop/ads/AdsManager.h"

#include <charconv>
#include <string>

namespace qel {
namespace {
// The tutorial's two subscriptions are told apart from the window's own merge hook.
const int kTutorialTag = 0;
}  // namespace

void MergeWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    MergeManager::OnMergedUpdate().Remove(this);
    MergeManager::OnMergedUpdate().Add(this, [this] { OnMergeUpdate(); });
    if (auto* p = mergePanel.get()) p->Init();
    if (auto* b = bagItemPanel.get()) b->Init();
}

void MergeWindow::OpenWindow() {
    if (auto* c = content.get()) c->UpdateItems();
    if (auto* p = mergePanel.get()) {
        p->ResetSlotItems();
        p->UpdateButtonActive();
    }
    if (auto* b = bagItemPanel.get()) b->OpenCurrentTab();
    Show();
    AdsManager::TryShowInterstitialAd();
    // The tutorial has no other start: it begins when the window opens on the merge quest.
    if (!tutorialStatus && IsNeedShowTutorial(QuestManager::GetCurrentQuestData().get())) StartTutorial();
}

void MergeWindow::CloseWindow() { Hide(); }

bool MergeWindow::IsNeedShowTutorial(const QuestData* questData) {
    // The null test comes first because the last test reads the quest; with no current quest there
    // is no tutorial.
    return questData && !QuestManager::IsCompleteQuest(QuestId) && questData->QuestId == QuestId;
}

void MergeWindow::StartTutorial() {
    tutorialStatus = true;
    // The key joins this window with the tag's address, so the tutorial's handlers can be taken
    // off by the same key later.
    const engine::HandlerKey key(this, &kTutorialTag);
    MergeManager::OnResetMerge().Remove(key);
    MergeManager::OnResetMerge().Add(key, [this] { OnResetMerge(); });
    MergeManager::OnAddToMerge().Remove(key);
    MergeManager::OnAddToMerge().Add(key, [this](int id, int index) { OnAddToMerge(id, index); });
    if (auto* p = mergePanel.get()) p->MergeButtonPunchReady();
    // Called directly so that the quest's item glows at once, without waiting for a reset event.
    OnResetMerge();
}

void MergeWindow::OnResetMerge() {
    auto quest = QuestManager::GetCurrentQuestData();
    if (!quest || quest->QuestId != QuestId) return;
    const std::string& text = quest->QuestEvents.SecondName;
    int itemId = 0;
    // Parsing stops at the first character that does not fit: "12x" gives 12 without an error but
    // leaves end on the x, so both results have to be tested. Empty text gives an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), itemId);
    // A name that is not a whole number names no item: nothing is glowed.
    if (error != std::errc() || end != text.data() + text.size()) return;
    if (auto* c = content.get()) c->GlowCurrentItemId(itemId);
}

// Any add can change whether a merge is possible, so the punch is played or paused again each
// time.
void MergeWindow::OnAddToMerge(int, int) {
    if (auto* p = mergePanel.get()) p->MergeButtonPunchReadyCheck();
}

void MergeWindow::CloseWindowTutorial() {
    const engine::HandlerKey key(this, &kTutorialTag);
    MergeManager::OnResetMerge().Remove(key);
    MergeManager::OnAddToMerge().Remove(key);
    if (auto* p = mergePanel.get()) p->MergeButtonPunchClose();
    // Clearing the flag lets a later open start the tutorial again if the quest is still current
    // and not complete.
    tutorialStatus = false;
}

void MergeWindow::OnMergeUpdate() {
    if (tutorialStatus) CloseWindowTutorial();
}

void MergeWindow::OnDestroy() {
    MergeManager::OnMergedUpdate().Remove(this);
    // These handlers were added under a key with the tag, not under the window alone, so they are
    // removed by owner.
    MergeManager::OnResetMerge().RemoveOwner(this);
    MergeManager::OnAddToMerge().RemoveOwner(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
