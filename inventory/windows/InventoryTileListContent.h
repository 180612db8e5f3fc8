#pragma once
// A bag list of item tiles its host refreshes: tiles off, the list's own items on, new
// badges, then the viewport sized to rows of five (the list itself kept at zero size).
// Subclasses choose the items.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <vector>

namespace qel {

class InventoryItem;

class InventoryTileListContent : public WindowContent {
public:
    static constexpr int kColumns = 5;
    static constexpr float kRowSpacing = 5;

    std::vector<engine::Ref<InventoryItem>> items;
    engine::Ref<engine::RectTransform> viewportContent;

    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override;
    void UpdateItems() override;

    void AddNewItem(int uniqueId);
    void RemoveItems();
    void UpdateNewItems();
    virtual void UpdateInventoryItems() = 0;
};

}  // namespace qel
