/*
 * Turns the sorted inventory into one row per weapon type. Init collects the locked rows and fills
 * the list; later UpdateItems calls reuse the row that RowOf finds and instantiate one only for a
 * new type. The content height is then worked out from the active rows of both lists.
 */
#include "inventory/windows/WeaponsContent.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/Templates.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/WeaponUpgradeItem.h"
#include "inventory/windows/WeaponUpgradeItemClose.h"

namespace qel {

void WeaponsContent::Init() {
    items.clear();
    closeItems.clear();
    for (auto* c : gameObject()->GetComponentsInChildren<WeaponUpgradeItemClose>(true)) closeItems.emplace_back(c);
    UpdateItems();
}

WeaponUpgradeItem* WeaponsContent::RowOf(WeaponType type) const {
    for (const auto& [key, ref] : items)
        if (key == type) return ref.get();
    return nullptr;
}

void WeaponsContent::UpdateItems() {
    // The ids are copied out first, so rows are not built in the middle of a walk through the
    // inventory.
    std::vector<std::pair<int, int>> weapons;  // (unique id, entity id)
    for (const auto& [uniqueId, item] : InventoryManager::GetSortedInventoryItems()) weapons.emplace_back(uniqueId, item.Id);
    for (const auto& [uniqueId, itemId] : weapons) {
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
        if (EntityDataExtension::GetComponent<EquipmentTypeComponent>(entity.get()).Type != EquipmentType::Weapon) continue;
        // A weapon without a type reads as the zeroed record: a Pistol.
        const auto type = EntityDataExtension::GetComponent<WeaponTypeDataComponent>(entity.get()).WeaponType;
        // Weapons of one type share a row, and the last in sort order stays shown: if 3 comes
        // before 7, the row ends on 7.
        if (auto* row = RowOf(type)) {
            row->UpdateItem(uniqueId, false);
            continue;
        }
        auto* go = engine::Templates::Instantiate(WeaponUpgradeItem::kTemplateId, transform());
        auto* row = go ? go->GetComponent<WeaponUpgradeItem>() : nullptr;
        if (!row) continue;
        row->UpdateItem(uniqueId, false);
        items.emplace_back(type, row);
    }
    UpdateContentSize();
    // Held rows take the first sibling places, which pushes the locked ones behind them.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto* row = items[i].second.get()) row->transform()->SetSiblingIndex(static_cast<int>(i));
}

void WeaponsContent::UpdateContentSize() {
    int rows = 0;
    for (const auto& [type, ref] : items)
        if (auto* row = ref.get(); row && row->gameObject()->activeSelf()) ++rows;
    for (const auto& ref : closeItems)
        if (auto* row = ref.get(); row && row->gameObject()->activeSelf()) ++rows;
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    auto* rect = engine::RectOf(gameObject());
    // Each row brings its own spacing, the last one too: three rows of height 200 give (200 + 18)
    // * 3 = 654. The width is kept.
    rect->setSizeDelta({rect->sizeDelta().x, (rowHeight + kRowSpacing) * static_cast<float>(rows)});
}

void WeaponsContent::UpdateCostButtons() {
    for (const auto& [type, ref] : items)
        if (auto* row = ref.get()) row->UpdateButtonActives();
}

}  // namespace qel
