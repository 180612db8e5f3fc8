/*
 * Builds a page's sections once, then stacks, refreshes and scrolls them. Init creates a section
 * for each tab record and its item views, and keeps them in items in record order, which is also
 * the stacking order. UpdateItems refreshes the sections before UpdateContentSize places them, and
 * ScrollToTab reads the positions and height that this leaves behind, so it needs a layout pass
 * first.
 */
#include "shop/windows/ShopWindowMainContent.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "shop/windows/ShopWindowContentItem.h"
#include "shop/windows/ShopWindowItemBase.h"
#include "shop/windows/ShopWindowTemplates.h"

#include <algorithm>
#include <cmath>

namespace qel {

void ShopWindowMainContent::Init() {
    dataManager = EntitiesDataManager::GetManagerData<ShopWindowDataManager>();
    auto* content = pageContent.get();
    const auto index = static_cast<std::size_t>(transform()->GetSiblingIndex());
    auto* tpl = templates.get();
    // A page whose sibling index has no data stays empty and is still hidden below.
    if (dataManager && content && tpl && index < dataManager->ShopWindowDatas.size()) {
        for (const auto& tab : dataManager->ShopWindowDatas[index].TabDatas) {
            auto* section = tpl->InstantiateContentItem(content->transform());
            if (!section) continue;
            auto* grid = section->itemsTransform.get();
            for (const auto& item : tab.TabItemDatas)
                if (!item.NotShowInShop && grid) tpl->InstantiateShopItem(item.Type, grid->transform());
            // The section gets the full record list, including items marked NotShowInShop, which
            // have no view in the grid.
            section->Init(tab.TabType, tab.Name, tab.TabItemDatas);
            // Each tab type has one entry; a repeated type points it at the later section and
            // keeps its place in the order.
            auto it = std::find_if(items.begin(), items.end(), [&](const auto& e) { return e.first == tab.TabType; });
            if (it != items.end())
                it->second = section;
            else
                items.emplace_back(tab.TabType, section);
        }
    }
    Hide();
}

ShopWindowContentItem* ShopWindowMainContent::Section(ShopWindowTabType tabType) const {
    for (const auto& [type, ref] : items)
        if (type == tabType) return ref.get();
    return nullptr;
}

void ShopWindowMainContent::UpdateContentSize() {
    // Sections stack from the top, each placed below the shown ones above it.
    float height = 0;
    for (const auto& [type, ref] : items) {
        auto* section = ref.get();
        if (!section || !section->gameObject()->activeSelf()) continue;
        engine::RectOf(section->gameObject())->setAnchoredPosition({0, -height});
        // Shown sections 300 and 200 high stand at 0 and -325 and give a height of 550, spacing
        // after the last one included. Hidden sections take no room.
        height += section->Height() + kSectionSpacing;
    }
    for (auto* rt : {pageContent.get(), parentContent.get()})
        if (rt) rt->setSizeDelta({rt->sizeDelta().x, height});
}

void ShopWindowMainContent::UpdateItems() {
    for (const auto& [type, ref] : items)
        if (auto* section = ref.get()) {
            section->UpdateContentItem();
            section->UpdateContentSize();
        }
    UpdateContentSize();
}

void ShopWindowMainContent::Cleanup() {
    for (const auto& [type, ref] : items)
        if (auto* section = ref.get()) section->CleanupContent();
}

bool ShopWindowMainContent::CanShowContent() {
    return std::any_of(items.begin(), items.end(), [](const auto& e) {
        auto* section = e.second.get();
        // Asks for the section's own flag, so the answer does not depend on the page being shown,
        // unlike IsActiveTabType.
        return section && section->gameObject()->activeSelf();
    });
}

void ShopWindowMainContent::NewPage() {
    if (auto* scroll = scrollRect.get()) {
        // A running ScrollToTab tween would pull the page away from the top again.
        engine::Tweens::Kill(scroll);
        scroll->StopMovement();
        scroll->setVerticalNormalizedPosition(1);
    }
}

bool ShopWindowMainContent::ContainsTabType(ShopWindowTabType tabType) const { return Section(tabType) != nullptr; }

bool ShopWindowMainContent::IsActiveTabType(ShopWindowTabType tabType) const {
    auto* section = Section(tabType);
    return section && section->gameObject()->activeInHierarchy() && section->enabled();
}

float ShopWindowMainContent::ScrollTarget(float contentHeight, float viewportHeight, float sectionY,
                                          float sectionHeight) {
    // A page no taller than its viewport has nowhere to scroll: stay at the top.
    if (contentHeight <= viewportHeight) return 1;
    // With content 1000, viewport 400 and a section 200 high at 400, t is (400 - 200 + 100) / 600
    // = 0.5, so the target is 0.5. A section at 0 gives a negative t and the top, 1; one at 800
    // goes past 1 and is held at the bottom, 0.
    const float t = (sectionY - viewportHeight / 2 + sectionHeight / 2) / (contentHeight - viewportHeight);
    return t < 0 ? 1 : 1 - std::min(t, 1.0f);
}

void ShopWindowMainContent::ScrollToTab(ShopWindowTabType tabType) {
    auto* section = Section(tabType);
    auto* scroll = scrollRect.get();
    auto* parent = parentContent.get();
    if (!section || !scroll || !parent) return;
    const float H = parent->sizeDelta().y;
    const float V = scroll->viewRect()->rect().height;
    // Sections are placed at negative y, while ScrollTarget expects the distance down from the
    // top.
    const float y = std::abs(engine::RectOf(section->gameObject())->anchoredPosition().y);
    const float target = ScrollTarget(H, V, y, section->Height());
    engine::Tweens::Kill(scroll);
    engine::DOVerticalNormalizedPos(scroll, target, kScrollDuration).SetEase(engine::Ease::InOutQuad);
}

}  // namespace qel
