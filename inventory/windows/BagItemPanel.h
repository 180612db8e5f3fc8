#pragma once
// The bag: type tabs over one list. Tapping the marked tab again shows every type.
#include "engine/Object.h"

#include <vector>

namespace engine {
class Image;
}

namespace qel {

class BagTab;
class InventoryEquipmentContent;

class BagItemPanel : public engine::Component {
public:
    engine::Ref<engine::Image> tabFocusImage;
    std::vector<engine::Ref<BagTab>> tabs;
    engine::Ref<InventoryEquipmentContent> content;
    int currentTabId = -1;

    void Init();
    void OnBagTabButtonClick(int tabId);
    void OpenCurrentTab() { OnBagTabButtonClick(currentTabId); }
    void Cleanup() { currentTabId = -1; }
};

}  // namespace qel
