#pragma once
// The list of items a merge-all produced.
#include "inventory/MergeManager.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace qel {

class RewardItemsWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::RewardItemsWindow; }
    // Remembers the results and opens the window.
    static void OpenWindowData(const std::vector<MergedData>& mergedDatas);
    static const std::vector<MergedData>& shown();
    static int openCount();

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
