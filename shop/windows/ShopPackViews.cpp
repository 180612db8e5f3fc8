/*
 * Collects the pack cells under a view, fills them from a pack table and applies the pack's sprite
 * and colours. It keeps no state: a caller holds the list from Cells and passes it to the other
 * two methods. Null images and cells are skipped.
 */
#include "shop/windows/ShopPackViews.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/windows/ShopWindowItemBigItems.h"
#include "ui/styles/WindowColors.h"

namespace qel {
namespace {
bool IsClear(const Color32& c) { return c == Color32{}; }
}  // namespace

std::vector<engine::Ref<ShopWindowItemBigItems>> ShopPackViews::Cells(engine::GameObject* view, bool includeInactive) {
    std::vector<engine::Ref<ShopWindowItemBigItems>> cells;
    for (auto* cell : view->GetComponentsInChildren<ShopWindowItemBigItems>(includeInactive)) cells.emplace_back(cell);
    return cells;
}

void ShopPackViews::Fill(const std::vector<engine::Ref<ShopWindowItemBigItems>>& cells,
                         const OrderedMap<int, int>& pack, float scale) {
    // Cells keep what an earlier pack put in them, so without this a pack of two shown after one
    // of five would leave three old cells visible.
    for (const auto& cell : cells)
        if (auto* c = cell.get()) c->gameObject()->SetActive(false);
    std::size_t i = 0;
    for (const auto& [id, count] : pack) {
        // Entries beyond the last cell are not shown: seven entries in five cells lose the last
        // two.
        if (i >= cells.size()) break;
        if (auto* c = cells[i].get()) {
            c->Init(id, ShopWindowManager::PackEntryCount(id, count, scale));
            c->gameObject()->SetActive(true);
        }
        // Advances past a null cell too, which keeps entry i tied to cell i.
        ++i;
    }
}

void ShopPackViews::UpdateBigStyle(const BigItemStyle& style, engine::Image* itemImage, engine::Image* bigItemImage,
                                   engine::Image* backImage, engine::Image* plusImage,
                                   const std::vector<engine::Ref<ShopWindowItemBigItems>>& cells, bool tintPlus) {
    const bool big = !style.BigItemSprite.empty();
    // The normal and the big image exclude each other, and both flags are set on each call so that
    // a reused view can switch back.
    if (itemImage) itemImage->setEnabled(!big);
    if (bigItemImage) {
        bigItemImage->setEnabled(big);
        if (big) bigItemImage->sprite = style.BigItemSprite;
    }
    if (backImage && !IsClear(style.BackColor)) backImage->color = ToEngineColor(style.BackColor);
    if (!IsClear(style.BackItemsColor))
        for (const auto& cell : cells)
            if (auto* c = cell.get())
                if (auto* back = c->backImage.get()) back->color = ToEngineColor(style.BackItemsColor);
    if (plusImage) {
        plusImage->setEnabled(style.NeedPlus);
        if (tintPlus && !IsClear(style.BackItemsColor)) plusImage->color = ToEngineColor(style.BackItemsColor);
    }
}

}  // namespace qel
