/*
 * Filters one list by the tapped tab. Init collects the tabs, gives each its index and finds the
 * list; a tap then comes back with that index, and currentTabId remembers the marked tab, with -1
 * for every type.
 */
#include "inventory/windows/BagItemPanel.h"

#include "engine/ui/UI.h"
#include "inventory/windows/BagTab.h"
#include "inventory/windows/IInventoryTab.h"
#include "ui/windows/WindowContent.h"

namespace qel {

void BagItemPanel::Init() {
    tabs.clear();
    for (auto* tab : gameObject()->GetComponentsInChildren<BagTab>(true)) tabs.emplace_back(tab);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->Init([this](int id) { OnBagTabButtonClick(id); }, static_cast<int>(i));
    if (!wContent) wContent = GetComponentInChildren<WindowContent>(true);
    if (auto* c = wContent.get()) c->Init();
    currentTabId = 0;
}

IInventoryTab* BagItemPanel::content() const { return dynamic_cast<IInventoryTab*>(wContent.get()); }

void BagItemPanel::OnBagTabButtonClick(int tabId) {
    auto* list = content();
    // With tab 2 current, a tap on 3 filters by tab 3. The current id, -1 or an index past the end
    // falls through to the full list, and so does OpenCurrentTab, as it passes currentTabId
    // itself.
    if (tabId != -1 && tabId != currentTabId && tabId < static_cast<int>(tabs.size())) {
        if (list) list->UpdateItems(tabs[tabId]->EquipmentTypeOf(), false);
        currentTabId = tabId;
        if (auto* focus = tabFocusImage.get()) {
            auto* rt = engine::RectOf(focus->gameObject());
            auto pos = rt->anchoredPosition();
            pos.x = engine::RectOf(tabs[tabId]->gameObject())->anchoredPosition().x;
            rt->setAnchoredPosition(pos);
            focus->gameObject()->SetActive(true);
        }
        return;
    }
    if (auto* focus = tabFocusImage.get()) focus->gameObject()->SetActive(false);
    if (list) list->UpdateItems(EquipmentType::None, false);
    currentTabId = -1;
}

}  // namespace qel
