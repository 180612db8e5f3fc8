/*
 * Passes a tap on the tab's button to the panel's callback with the tab's index.
 */
#include "inventory/windows/BagTab.h"

#include "engine/ui/UI.h"

namespace qel {

void BagTab::Init(std::function<void(int)> onTabButtonClick, int tabId) {
    auto* b = tabButton.get();
    if (!b) return;
    // A repeated Init replaces the handler.
    b->onClick.Remove(this);
    b->onClick.Add(this, [onTabButtonClick, tabId] {
        if (onTabButtonClick) onTabButtonClick(tabId);
    });
}

void BagTab::OnDestroy() {
    if (auto* b = tabButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
