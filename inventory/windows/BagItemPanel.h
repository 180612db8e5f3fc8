#pragma once
// The bag: type tabs over one list (the inventory's bag or the merge list). Tapping the
// marked tab again shows every type.
#include "engine/Object.h"

#include <vector>

namespace engine {
class Image;
}

namespace qel {

class BagTab;
class IInventoryTab;
class WindowContent;

class BagItemPanel : public engine::Component {
public:
    engine::Ref<engine::Image> tabFocusImage;
    std::vector<engine::Ref<BagTab>> tabs;
    // The list: the first WindowContent among the children unless the scene set one.
    engine::Ref<WindowContent> wContent;
    int currentTabId = -1;

    void Init();
    void OnBagTabButtonClick(int tabId);
    void OpenCurrentTab() { OnBagTabButtonClick(currentTabId); }
    void Cleanup() { currentTabId = -1; }
    void UpdatePanel() {}
    // The list as the tabs see it.
    IInventoryTab* content() const;
};

}  // namespace qel
