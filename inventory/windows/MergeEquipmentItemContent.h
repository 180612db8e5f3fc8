#pragma once
// The merge window's list: a tile for every mergeable held item (Common, or with a merge
// successor), worn ones included, filtered by the bag tabs. Choosing an item locks every
// tile it cannot be merged with; emptying the slots unlocks them.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "inventory/windows/IInventoryTab.h"
#include "ui/windows/WindowContent.h"

#include <vector>

namespace qel {

class MergeEquipmentItem;

class MergeEquipmentItemContent : public WindowContent, public IInventoryTab {
public:
    static constexpr int kColumns = 5;
    static constexpr float kRowSpacing = 5;
    // How many tiles of the tutorial's item stay free.
    static constexpr int kGlowCount = 3;

    std::vector<engine::Ref<MergeEquipmentItem>> items;
    EquipmentType currEquipmentType = EquipmentType::None;

    void Init() override;
    void CreateItems() override;
    void UpdateContentSize() override;
    void UpdateItems() override;
    void Cleanup() override;
    // allItems is not used: the merge list always filters by the tab's type.
    void UpdateItems(EquipmentType equipmentType, bool allItems) override;

    void AddNewItem(int uniqueId);
    bool CanAddNewItem(int itemId) const;
    void GlowCurrentItemId(int itemId);
    bool CorrectEquipmentTypes(EquipmentType type) const;

    void OnAddToMerge(int uniqueId, int index);
    void OnRemoveFromMerge(int uniqueId, int index);
    void OnResetMerge();
    void OnMergedUpdate();
};

}  // namespace qel
