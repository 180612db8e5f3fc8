/*
 * Fills a placeholder row once from its scene fields, then hides it when a scan of the inventory
 * finds a weapon of its type. The scan runs at start and again after each addition, until it
 * succeeds.
 */
#include "inventory/windows/WeaponUpgradeItemClose.h"

#include "core/data/EntitiesDataManager.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/RarityUnlockItem.h"
#include "ui/widgets/Controls.h"

namespace qel {

void WeaponUpgradeItemClose::Start() {
    // Badge 0 takes rarity 1, and so on up to the shorter of the list and kBadges; all are drawn
    // as not reached.
    for (std::size_t i = 0; i < rarityUnlockItems.size() && i < kBadges; ++i)
        if (auto* badge = rarityUnlockItems[i].get())
            badge->UpdateItem(static_cast<RarityType>(i + 1), std::string(), Color{}, false);
    if (auto* e = equipmentItem.get()) e->UpdateItem(0, sprite);
    if (auto* t = nameText.get()) t->text = title;
    if (auto* t = levelText.get()) t->text = "Lv. 1/5";
    if (auto* t = attackText.get()) t->text = value;
    if (auto* t = unlockText.get()) t->text = unlock;
    if (auto* a = levelUpButtonActive.get()) a->ActiveButton(false);
    if (auto* a = rarityUpButtonActive.get()) a->ActiveButton(false);
    CheckItem();
    // CheckItem may just have hidden the row, and then there is nothing left to listen for.
    if (!gameObject()->activeSelf()) return;
    InventoryManager::OnAdd().Remove(this);
    InventoryManager::OnAdd().Add(this, [this](int, int) { CheckItem(); });
}

void WeaponUpgradeItemClose::CheckItem() {
    if (weaponType == WeaponType::Pistol) return;
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) {
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(item.Id);
        if (!EntityDataExtension::HasComponent<WeaponTypeDataComponent>(entity.get())) continue;
        if (EntityDataExtension::GetComponent<WeaponTypeDataComponent>(entity.get()).WeaponType != weaponType) continue;
        // After an addition this runs inside the very OnAdd call it unsubscribes from.
        InventoryManager::OnAdd().Remove(this);
        gameObject()->SetActive(false);
        return;
    }
}

void WeaponUpgradeItemClose::OnDestroy() { InventoryManager::OnAdd().Remove(this); }

}  // namespace qel
