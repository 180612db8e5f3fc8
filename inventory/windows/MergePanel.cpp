/*
 * Mirrors the merge service's selection in a row of slots and keeps two buttons in step with it.
 * Init has to run first, since it gathers the slots and makes the subscriptions. From then on an
 * add event fills a free slot, and a merged update empties them all. Clicks only call the service;
 * the panel redraws when the service's events come back. The looping punch is separate:
 * MergeButtonPunchReady builds it paused, and MergeButtonPunchReadyCheck plays or pauses it.
 */
#include "inventory/windows/MergePanel.h"

#include "engine/ui/UI.h"
#include "inventory/MergeManager.h"
#include "inventory/windows/MergeSlotItem.h"
#include "ui/widgets/Controls.h"

namespace qel {

// Every Remove before an Add keeps this panel at one handler per event, so a second Init does not
// make one click merge twice.
void MergePanel::Init() {
    slotItems.clear();
    for (auto* slot : gameObject()->GetComponentsInChildren<MergeSlotItem>(true)) {
        slotItems.emplace_back(slot);
        slot->Init();
    }
    if (auto* b = mergeButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnMergeButtonClick(); });
    }
    if (auto* b = mergeAllButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnMergeAllButtonClick(); });
    }
    MergeManager::OnAddToMerge().Remove(this);
    MergeManager::OnAddToMerge().Add(this, [this](int id, int index) { OnAddToMerge(id, index); });
    MergeManager::OnRemoveFromMerge().Remove(this);
    MergeManager::OnRemoveFromMerge().Add(this, [this](int id, int index) { OnRemoveFromMerge(id, index); });
    MergeManager::OnMergedUpdate().Remove(this);
    MergeManager::OnMergedUpdate().Add(this, [this] { UpdatePanel(); });
}

void MergePanel::UpdatePanel() {
    ResetSlotItems();
    UpdateButtonActive();
}

void MergePanel::ResetSlotItems() {
    for (auto& ref : slotItems)
        if (auto* slot = ref.get()) slot->ResetItem();
}

void MergePanel::UpdateButtonActive() {
    if (auto* a = mergeButtonActive.get()) a->ActiveButton(MergeManager::CanMerge());
    if (auto* a = mergeAllButtonActive.get()) a->ActiveButton(MergeManager::CanMergeAll());
}

MergeSlotItem* MergePanel::GetNextFreeSlot() const {
    for (const auto& ref : slotItems)
        if (auto* slot = ref.get(); slot && slot->IsFree) return slot;
    return nullptr;
}

// The event's index is ignored and the item takes the first free slot in list order: with slots 0
// and 2 filled, it lands in slot 1. When none is free, nothing changes.
void MergePanel::OnAddToMerge(int uniqueId, int) {
    if (auto* slot = GetNextFreeSlot()) {
        slot->UpdateItem(uniqueId);
        UpdateButtonActive();
    }
}

// The slot is not emptied here, because a clicked MergeSlotItem resets itself after telling the
// service.
void MergePanel::OnRemoveFromMerge(int, int) { UpdateButtonActive(); }

void MergePanel::OnMergeButtonClick() { MergeManager::MergeOneItem(); }

void MergePanel::OnMergeAllButtonClick() { MergeManager::MergeAll(); }

void MergePanel::StopButtonPunch() {
    auto* b = mergeButton.get();
    if (!b) return;
    engine::Tweens::Kill(b->transform());
    // A punch killed halfway leaves the scale it had reached, so it is put back to 1.
    b->transform()->setLocalScale({1, 1, 1});
}

void MergePanel::MergeButtonPunchReady() {
    auto* b = mergeButton.get();
    if (!b) return;
    s_.Kill();
    // The punch follows the panel's own scale: at scale 1 each axis gets -0.2, at scale 0.5 it
    // gets -0.1.
    const float punch = kPunch * transform()->localScale().x;
    s_ = engine::Tweens::Sequence();
    // One loop is 0.2 of punch and 1 of pause, 1.2 in all, repeated without end until the step
    // callback or a check pauses it.
    s_.Append(engine::DOPunchScale(b->transform(), {punch, punch, punch}, kPunchDuration, 1, 1))
        .AppendInterval(kPunchPause)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(b)
        .OnStepComplete([this] {
            // Tested after each loop, so a merge that stops being possible ends the punching at a
            // loop's end.
            if (MergeManager::CanMerge()) return;
            StopButtonPunch();
            s_.Pause();
        })
        .Pause();
}

void MergePanel::MergeButtonPunchReadyCheck() {
    if (auto* b = mergeButton.get()) engine::Tweens::Kill(b->transform());
    if (MergeManager::CanMerge())
        s_.Play();
    else
        s_.Pause();
}

void MergePanel::MergeButtonPunchClose() { s_.Kill(); }

void MergePanel::OnDestroy() {
    s_.Kill();
    if (auto* b = mergeButton.get()) b->onClick.Remove(this);
    if (auto* b = mergeAllButton.get()) b->onClick.Remove(this);
    MergeManager::OnAddToMerge().Remove(this);
    MergeManager::OnRemoveFromMerge().Remove(this);
    MergeManager::OnMergedUpdate().Remove(this);
}

}  // namespace qel
