/*
 * Binds shop items to the item views already placed in a grid, and sizes the section to fit. Init
 * collects the views afresh, hands out the data in order and computes the size. UpdateContentItem
 * refreshes the views and the section's visibility but does not resize, so Height gives the size
 * from the last UpdateContentSize.
 */
#include "shop/windows/ShopWindowContentItem.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/windows/ShopWindowItemBase.h"

#include <algorithm>

namespace qel {

void ShopWindowContentItem::Init(ShopWindowTabType tabType, const std::string& title,
                                 const std::vector<ShopWindowTabItemData>& shopWindowTabItemDatas) {
    TabType = tabType;
    if (auto* t = titleText.get()) t->text = title;
    items.clear();
    if (auto* grid = itemsTransform.get())
        for (auto* child : grid->transform()->children())
            if (auto* view = child->gameObject()->GetComponent<ShopWindowItemBase>()) items.emplace_back(view);
    std::size_t n = 0;
    for (const auto& data : shopWindowTabItemDatas) {
        // A skipped item uses up no view, so the next one takes its place. Data left when the
        // views run out is not shown.
        if (data.NotShowInShop) continue;
        if (n >= items.size()) break;
        if (auto* view = items[n].get()) view->Init(tabType, data);
        ++n;
    }
    UpdateContentSize();
}

void ShopWindowContentItem::UpdateContentSize() {
    engine::Vector2 cell{0, 0};
    // The first view sets the cell size for the whole grid, even when it is inactive.
    if (!items.empty())
        if (auto* first = items.front().get()) cell = engine::RectOf(first->gameObject())->sizeDelta();
    const bool wideCells = cell.x >= kWideWidth;
    if (auto* grid = gridLayoutGroup.get()) {
        grid->cellSize = cell;
        grid->spacing = wideCells ? engine::Vector2{10, 15} : engine::Vector2{10, 10};
    }
    int n = 0;
    float extra = 0;
    for (const auto& ref : items) {
        auto* view = ref.get();
        if (!view || !view->gameObject()->activeSelf()) continue;
        n += 1;
        // A wide view fills a whole row of three cells.
        if (engine::RectOf(view->gameObject())->sizeDelta().x >= kWideWidth) n += 2;
        if (wideCells) extra += 10;
    }
    // Rounds up to rows of three. Four narrow views give (4 + 2) / 3 = 2 rows, 1016 high, and 1170
    // with the header. Two wide views count as six, again 2 rows, plus 10 extra each: 1190.
    const int rows = (n + 2) / 3;
    const float gridHeight = kRowHeight * static_cast<float>(std::max(rows, 1));
    if (auto* grid = itemsTransform.get()) grid->setSizeDelta({grid->sizeDelta().x, gridHeight});
    if (auto* rt = ContentTransform.get()) rt->setSizeDelta({rt->sizeDelta().x, gridHeight + kHeaderHeight + extra});
}

float ShopWindowContentItem::Height() const {
    auto* rt = ContentTransform.get();
    return rt ? rt->sizeDelta().y : 0;
}

void ShopWindowContentItem::UpdateContentItem() {
    bool anyShown = false;
    for (const auto& ref : items)
        if (auto* view = ref.get()) {
            // Refreshed before its active flag is read, since UpdateItem can change that flag.
            view->UpdateItem();
            anyShown = anyShown || view->gameObject()->activeSelf();
        }
    gameObject()->SetActive(anyShown);
}

void ShopWindowContentItem::CleanupContent() {
    for (const auto& ref : items)
        if (auto* view = ref.get()) view->Cleanup();
}

}  // namespace qel
