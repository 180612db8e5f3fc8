#pragma once
// The resource list: a tile for every stock resource the wallet holds, four to a row; a tap
// shows the resource's description in the tip.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <vector>

namespace qel {

class ResourceItem;
class WindowTip;

class ResourceContent : public WindowContent {
public:
    static constexpr int kColumns = 4;
    static constexpr float kTipSeconds = 3;

    engine::Ref<WindowTip> windowTip;
    std::vector<engine::Ref<ResourceItem>> items;
    engine::Ref<engine::RectTransform> viewportContent;

    void Init() override;
    void CreateItems() override;
    void UpdateContentSize() override;
    void UpdateItems() override;

    void AddNewItem(int itemId);
    void RemoveItems();
    static bool IsResourceHasOnStock(int itemId);
    // A stock resource (marked for the inventory) with a count above 0.
    static bool IsListed(int itemId);
    // The ids listed now, in the entity store's order.
    static std::vector<int> ListedIds();
    void ShowWindowTio(ResourceItem* tile);
};

}  // namespace qel
