#pragma once
// The merge window's three slots with the merge and merge-all buttons. Slots follow the
// merge service's events; the buttons' looks follow whether a merge (or a merge-all) can
// run. In the tutorial the merge button punches while the merge is ready.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class ButtonActive;
class MergeSlotItem;

class MergePanel : public engine::Component {
public:
    static constexpr float kPunch = -0.2f;
    static constexpr float kPunchDuration = 0.2f;
    static constexpr float kPunchPause = 1;

    engine::Ref<engine::Button> mergeButton;
    engine::Ref<engine::Button> mergeAllButton;
    engine::Ref<ButtonActive> mergeButtonActive;
    engine::Ref<ButtonActive> mergeAllButtonActive;
    std::vector<engine::Ref<MergeSlotItem>> slotItems;

    void Init();
    void UpdatePanel();
    void ResetSlotItems();
    void UpdateButtonActive();
    MergeSlotItem* GetNextFreeSlot() const;
    void OnAddToMerge(int uniqueId, int index);
    void OnRemoveFromMerge(int uniqueId, int index);
    void OnMergeButtonClick();
    void OnMergeAllButtonClick();
    void MergeButtonPunchReady();
    void MergeButtonPunchReadyCheck();
    void MergeButtonPunchClose();
    const engine::Sequence& punchSequence() const { return s_; }

    void OnDestroy() override;

private:
    void StopButtonPunch();
    engine::Sequence s_;
};

}  // namespace qel
