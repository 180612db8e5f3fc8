#pragma once
// The shop window's tab buttons and pages, paired by child order: page i belongs to tab i.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <vector>

namespace qel {

class ShopWindowMainContent;
class ShopWindowTab;

class ShopWindowTabs : public engine::Component {
public:
    // Where the buttons and the pages are found, set by the scene.
    engine::Ref<engine::Transform> tabsRoot;
    engine::Ref<engine::Transform> pagesRoot;
    std::vector<engine::Ref<ShopWindowTab>> tabs;
    std::vector<engine::Ref<ShopWindowMainContent>> contents;
    int currentTabId = 0;

    void Init();
    void UpdateTab();
    // Nothing for a page without an active section.
    void OnTabButtonClick(int tabId);
    void OpenCurrentTab();
    void OpenCurrentTab(ShopWindowTabType tabType);
    void UpdateContents();
    void ShowNew(ShopWindowTabType tabType);
    bool IsActiveTabType(ShopWindowTabType tabType);
    void Cleanup();

    ShopWindowMainContent* Page(int index) const;
    ShopWindowTab* Tab(int index) const;

private:
    // The last page with a section of that type; page 0 when none has one.
    int PageOf(ShopWindowTabType tabType) const;
};

}  // namespace qel
