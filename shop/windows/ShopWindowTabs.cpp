/*
 * Pairs tab buttons with pages by index and switches between the pages. Init rebuilds both lists
 * from the scene roots and wires each paired button to OnTabButtonClick, which does the switching
 * for the OpenCurrentTab overloads too. currentTabId carries the open page from one switch to the
 * next, so that the switch knows what to hide. Page and Tab give null for an index out of range,
 * and callers rely on that instead of checking bounds themselves.
 */
#include "shop/windows/ShopWindowTabs.h"

#include "engine/World.h"
#include "shop/windows/ShopWindowMainContent.h"
#include "shop/windows/ShopWindowTab.h"

namespace qel {

void ShopWindowTabs::Init() {
    tabs.clear();
    contents.clear();
    // Inactive children and children without the component take no index, so the pairing goes by
    // the collected entries, not by the raw child positions.
    if (auto* root = tabsRoot.get())
        for (auto* child : root->children())
            if (child->gameObject()->activeSelf())
                if (auto* tab = child->gameObject()->GetComponent<ShopWindowTab>()) tabs.emplace_back(tab);
    if (auto* root = pagesRoot.get())
        for (auto* child : root->children())
            if (child->gameObject()->activeSelf())
                if (auto* page = child->gameObject()->GetComponent<ShopWindowMainContent>()) contents.emplace_back(page);
    // The click handler holds a Ref and tests it before calling, rather than keeping a bare
    // pointer to this component.
    engine::Ref<ShopWindowTabs> self(this);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (auto* tab = Tab(static_cast<int>(i)))
            tab->Init([self](int id) {
                if (auto* t = self.get()) t->OnTabButtonClick(id);
            }, static_cast<int>(i));
        if (auto* page = contents[i].get()) page->Init();
    }
    currentTabId = 0;
}

ShopWindowMainContent* ShopWindowTabs::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(contents.size())) return nullptr;
    return contents[static_cast<std::size_t>(index)].get();
}

ShopWindowTab* ShopWindowTabs::Tab(int index) const {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
    return tabs[static_cast<std::size_t>(index)].get();
}

void ShopWindowTabs::UpdateTab() {
    for (int i = 0; i < static_cast<int>(contents.size()); ++i) {
        auto* page = Page(i);
        if (!page) continue;
        // Items are refreshed first, so the tab is told whether the page has content after the
        // update.
        page->UpdateItems();
        if (auto* tab = Tab(i)) tab->UpdateTab(page->CanShowContent());
    }
}

void ShopWindowTabs::OnTabButtonClick(int tabId) {
    auto* page = Page(tabId);
    // Refusing comes before any hiding, so a click on an empty page leaves the open one in place.
    if (!page || !page->CanShowContent()) return;
    if (auto* current = Page(currentTabId)) current->Hide();
    if (auto* tab = Tab(currentTabId)) tab->Hide();
    page->UpdateContentSize();
    page->Show();
    if (auto* tab = Tab(tabId)) tab->Show();
    currentTabId = tabId;
    page->NewPage();
}

void ShopWindowTabs::OpenCurrentTab() { OnTabButtonClick(0); }

// A result of 0 can also mean that nothing matched, so OpenCurrentTab asks ContainsTabType again
// before it scrolls.
int ShopWindowTabs::PageOf(ShopWindowTabType tabType) const {
    int found = 0;
    for (int i = 0; i < static_cast<int>(contents.size()); ++i)
        if (auto* page = Page(i); page && page->ContainsTabType(tabType)) found = i;
    return found;
}

void ShopWindowTabs::OpenCurrentTab(ShopWindowTabType tabType) {
    const int page = PageOf(tabType);
    if (page != currentTabId) {
        // The id moves before the call because Cleanup has already hidden the old page; the hide
        // step in OnTabButtonClick then acts on the new one.
        currentTabId = page;
        Cleanup();
        OnTabButtonClick(page);
    }
    // A section no page shows has nowhere to scroll to.
    if (auto* p = Page(page); p && p->ContainsTabType(tabType)) p->ScrollToTab(tabType);
}

void ShopWindowTabs::UpdateContents() {
    for (const auto& ref : contents)
        if (auto* page = ref.get()) page->UpdateItems();
    if (auto* page = Page(currentTabId)) page->UpdateContentSize();
}

void ShopWindowTabs::ShowNew(ShopWindowTabType tabType) {
    // Unlike PageOf, this marks the tab of each matching page, not just the last.
    for (int i = 0; i < static_cast<int>(contents.size()); ++i)
        if (auto* page = Page(i); page && page->ContainsTabType(tabType))
            if (auto* tab = Tab(i)) tab->ShowNew();
}

bool ShopWindowTabs::IsActiveTabType(ShopWindowTabType tabType) {
    auto* page = Page(PageOf(tabType));
    return page && page->IsActiveTabType(tabType);
}

void ShopWindowTabs::Cleanup() {
    for (const auto& ref : contents)
        if (auto* page = ref.get()) {
            page->Hide();
            page->Cleanup();
        }
    for (const auto& ref : tabs)
        if (auto* tab = ref.get()) tab->Hide();
}

}  // namespace qel
