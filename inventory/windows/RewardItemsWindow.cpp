/*
 * Opens the window listing newly gained items together with the refund for the consumed ones. The
 * three OpenWindowData forms each record what is shown and end in Fill, which hands the ids to the
 * grid and the refund to the strip before the window opens. OpenWindow then starts the turning
 * light and shows the strip only if it holds costs; CloseWindow undoes both.
 */
#include "inventory/windows/RewardItemsWindow.h"

#include "engine/Statics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/windows/RewardItemsContent.h"
#include "inventory/windows/RewardRefaundItems.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
// Shared by all the static calls and independent of any window instance; a list of bare items
// leaves `shown` empty but still raises the count.
struct RewardItemsState {
    std::vector<MergedData> shown;
    int openCount = 0;
};
RewardItemsState& S() { return engine::Global<RewardItemsState>(); }
}  // namespace

void RewardItemsWindow::Fill(const std::vector<int>& items, const CostData& refund) {
    S().openCount += 1;
    if (auto* window = WindowManager::GetWindow<RewardItemsWindow>(WindowType::RewardItemsWindow)) {
        // The grid and the strip are each optional, and both are filled before opening because
        // OpenWindow asks the strip's CanShow, which looks at the refund stored here.
        if (auto* c = window->content.get()) c->UpdateItems(items);
        if (auto* r = window->refaund.get()) r->UpdateItems(refund);
    }
    WindowManager::OpenWindow(WindowType::RewardItemsWindow);
}

void RewardItemsWindow::OpenWindowData(const MergedData& mergedData) {
    S().shown = {mergedData};
    Fill({mergedData.NewUniqueId}, mergedData.RefaundCostData);
}

void RewardItemsWindow::OpenWindowData(const std::vector<MergedData>& mergedDatas) {
    S().shown = mergedDatas;
    std::vector<int> ids;
    // The order of the merges is kept, so the tiles appear in the same order as the entries of
    // shown().
    for (const auto& data : mergedDatas) ids.push_back(data.NewUniqueId);
    Fill(ids, SumRefunds(mergedDatas));
}

void RewardItemsWindow::OpenWindowData(const std::vector<int>& items) {
    S().shown.clear();
    // A refund left from an earlier opening belongs to other items: the strip stays hidden.
    Fill(items, {});
}

CostData RewardItemsWindow::SumRefunds(const std::vector<MergedData>& mergedDatas) {
    CostData sum;
    // Adds into one running sum, so the order of the merges matters; an empty input returns an
    // empty CostData, which keeps the strip hidden.
    for (const auto& data : mergedDatas) InventoryLevelUpgradeCost::AddByPosition(sum, data.RefaundCostData);
    return sum;
}

const std::vector<MergedData>& RewardItemsWindow::shown() { return S().shown; }
int RewardItemsWindow::openCount() { return S().openCount; }

void RewardItemsWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* c = content.get()) c->Init();
    if (auto* r = refaund.get()) r->Init();
}

void RewardItemsWindow::OpenWindow() {
    if (auto* g = animImage.get()) {
        auto* t = g->transform();
        // Ends a turn still running from an earlier opening; two relative rotations on one
        // transform would add up.
        engine::Tweens::Kill(t);
        // One full turn every 4 seconds, without end: linear easing keeps the speed even, and each
        // loop goes on from the angle where the last one stopped.
        engine::DOLocalRotate(t, {0, 0, 360}, kTurnSeconds, engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    Show();
    if (auto* r = refaund.get(); r && r->CanShow()) {
        r->gameObject()->SetActive(true);
        r->Show();
    }
}

void RewardItemsWindow::CloseWindow() {
    Hide();
    if (auto* r = refaund.get()) {
        r->Hide();
        r->gameObject()->SetActive(false);
    }
    // The rotation loops forever and would go on behind the closed window if it were not killed.
    if (auto* g = animImage.get()) engine::Tweens::Kill(g->transform());
}

}  // namespace qel
