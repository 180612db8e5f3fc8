#pragma once
// The list of items a merge-all produced, over a slowly turning light, with the gold the
// consumed items' levels gave back below it.
#include "inventory/MergeManager.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace engine {
class CanvasGroup;
}

namespace qel {

class RewardItemsContent;
class RewardRefaundItems;

class RewardItemsWindow : public WindowBase {
public:
    static constexpr float kTurnSeconds = 4;

    WindowType DeclaredType() const override { return WindowType::RewardItemsWindow; }
    // One result: its new item and its refund.
    static void OpenWindowData(const MergedData& mergedData);
    // Several results: all their new items in order and their refunds summed by position.
    static void OpenWindowData(const std::vector<MergedData>& mergedDatas);
    // Bare items: no refund is shown.
    static void OpenWindowData(const std::vector<int>& items);
    static const std::vector<MergedData>& shown();
    static int openCount();
    // Refunds summed position by position; the first non-empty one sets the resources.
    static CostData SumRefunds(const std::vector<MergedData>& mergedDatas);

    engine::Ref<RewardItemsContent> content;
    engine::Ref<RewardRefaundItems> refaund;
    engine::Ref<engine::CanvasGroup> animImage;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

private:
    static void Fill(const std::vector<int>& items, const CostData& refund);
};

}  // namespace qel
