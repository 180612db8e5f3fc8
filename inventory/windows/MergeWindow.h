#pragma once
// The merge window: the mergeable items under type tabs, three slots and the merge buttons.
// While the merge quest is current it runs the merge tutorial: only the first three tiles
// of the quest's item stay free and the merge button punches once the merge is ready; the
// first merge ends it.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

namespace qel {

class BagItemPanel;
class MergeEquipmentItemContent;
class MergePanel;

class MergeWindow : public WindowBase {
public:
    static constexpr int QuestId = 105;

    WindowType DeclaredType() const override { return WindowType::MergeWindow; }

    engine::Ref<MergePanel> mergePanel;
    engine::Ref<MergeEquipmentItemContent> content;
    engine::Ref<BagItemPanel> bagItemPanel;
    bool tutorialStatus = false;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    void OpenWindowTutorial() {}
    static bool IsNeedShowTutorial(const QuestData* questData);
    void OnResetMerge();
    void OnAddToMerge(int uniqueId, int index);
    void CloseWindowTutorial();
    void OnMergeUpdate();

    void OnDestroy() override;

private:
    void StartTutorial();
};

}  // namespace qel
