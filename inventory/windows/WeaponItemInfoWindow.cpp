/*
 * Shows one weapon in detail, with its texts, main stat, weapon stats and rarity unlocks, and can
 * equip it. OpenWindowData checks the id, caches the item's data in the window and asks for the
 * opening; OpenWindow then draws everything from that cache, so the caching must come first. The
 * rows and badges are collected once in Initialization and reused for each weapon. The equip
 * button acts on the cached item and closes the window.
 */
#include "inventory/windows/WeaponItemInfoWindow.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/RarityUnlockItem.h"
#include "inventory/windows/WeaponCharacteristicItem.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void WeaponItemInfoWindow::OpenWindowData(int uniqueId, bool equipButtonActive) {
    // An id that fails the check changes nothing: the window keeps its cached item and is not
    // opened.
    if (!IsCorrectWindowData(uniqueId)) return;
    auto* window = WindowManager::GetWindow<WeaponItemInfoWindow>(WindowType::WeaponItemInfoWindow);
    if (!window) return;
    // Set on every opening, since the same window serves callers with and without the button.
    if (auto* b = window->equipButton.get()) b->gameObject()->SetActive(equipButtonActive);
    window->CacheCurrItemData(uniqueId);
    WindowManager::OpenWindow(WindowType::WeaponItemInfoWindow);
}

void WeaponItemInfoWindow::Initialization(qel::WindowType windowType) {
    // Also protects the two lists below: a second run would append every row and badge again.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* b = equipButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnEquipButtonClick(); });
    }
    // Inactive children are included, because UpdateWeaponInfo switches rows off and a row may
    // start that way.
    if (auto* root = characteristicsRoot.get())
        for (auto* c : root->GetComponentsInChildren<WeaponCharacteristicItem>(true)) characteristicItems.emplace_back(c);
    if (auto* root = rarityUnlocksRoot.get())
        for (auto* c : root->GetComponentsInChildren<RarityUnlockItem>(true)) rarityUnlockItems.emplace_back(c);
}

void WeaponItemInfoWindow::CacheCurrItemData(int uniqueId) {
    item_ = CachedItemData::Read(uniqueId);
    // Either of the two components is enough; UpdateRarityUnlocks reads this flag before it
    // touches a badge.
    hasUnlockData_ = EntityDataExtension::HasComponent<EquipmentInfoDataComponent>(item_.entity.get()) ||
                     EntityDataExtension::HasComponent<EquipmentInfoMainDataComponent>(item_.entity.get());
    weaponInfoCharacteristicList_ =
        EntityDataExtension::GetComponent<WeaponInfoDataComponent>(item_.infoEntity.get()).Characteristcs.Boosts;
}

void WeaponItemInfoWindow::OpenWindow() {
    // All parts are redrawn before Show, so the window does not appear with the last weapon's
    // data.
    UpdateTexts();
    UpdateWeaponInfo();
    UpdateMainCharacteristicItem();
    UpdateRarityUnlocks();
    Show();
}

void WeaponItemInfoWindow::CloseWindow() { Hide(); }

void WeaponItemInfoWindow::UpdateTexts() {
    if (auto* e = equipmentItem.get()) e->UpdateItem(item_.uniqueId, item_.itemId);
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(item_.itemId).value_or("");
    if (auto* t = descriptionText.get()) t->text = LocalesManager::LocaleDescriptionEntity(item_.itemId).value_or("");
}

void WeaponItemInfoWindow::UpdateWeaponInfo() {
    const auto& boosts = weaponInfoCharacteristicList_;
    for (std::size_t i = 0; i < characteristicItems.size(); ++i) {
        auto* row = characteristicItems[i].get();
        if (!row) continue;
        // Rows beyond the weapon's stats are switched off, and switched on again for a weapon that
        // has more.
        row->gameObject()->SetActive(i < boosts.size());
        if (i >= boosts.size()) continue;
        // With Value 10 and PercentValue 0.25 this row shows 25, while the main stat, which looks
        // at Value first, would show 10 plus its upgrade.
        const auto& boost = boosts[i];
        // Here the percent field decides, unlike the main stat.
        const float value = boost.PercentValue == 0 ? boost.Value : boost.PercentValue * 100;
        const int id = boost.CharacteristicID;
        row->UpdateItem(id, LocalesManager::LocaleNameEntity(id).value_or(""), value, SpriteManager::GetEntitySprite(id),
                        EntitiesDataManager::GetComponent<CharacteristicInfo>(id).MaximumValue);
    }
    // Stats beyond the rows cannot be shown, so each one is logged with its index and id.
    for (std::size_t i = characteristicItems.size(); i < boosts.size(); ++i)
        engine::Log::Warning("WeaponItemInfoWindow.UpdateWeaponInfo => no row for characteristic {}: {}", i,
                             boosts[i].CharacteristicID);
}

void WeaponItemInfoWindow::UpdateMainCharacteristicItem() {
    auto* row = mainCharacteristicItem.get();
    if (!row) return;
    // Guards the access to the first boost below; the row is left as it was.
    if (item_.boosts.empty()) {
        engine::Log::Error("WeaponItemInfoWindow.UpdateMainCharacteristicItem => no stat for itemId: {}", item_.itemId);
        return;
    }
    const auto& boost = item_.boosts[0];
    // A Value of exactly 0 marks the stat as a percentage, and the row is told so through this
    // flag.
    const bool percent = boost.Value == 0;
    // The level's upgrade is added after the scaling to percent, so it counts in whole points:
    // PercentValue 0.1 with an upgrade of 5 gives 10 + 5 = 15.
    const float value =
        (percent ? boost.PercentValue * 100 : boost.Value) + EquipmentCharacteristicUpgrade::GetStatUpgradeValue(item_.level);
    const int id = boost.CharacteristicID;
    row->UpdateItem(id, LocalesManager::LocaleNameEntity(id).value_or(""), value, SpriteManager::GetEntitySprite(id),
                    percent, true);
}

void WeaponItemInfoWindow::UpdateRarityUnlocks() {
    if (!hasUnlockData_) return;
    for (std::size_t i = 0; i < rarityUnlockItems.size(); ++i) {
        auto* badge = rarityUnlockItems[i].get();
        // The badge's position decides its rarity: index 0 stands for the value 1, index 1 for 2.
        // The badges under the root must therefore stand in the order of the enum's values.
        const auto rarity = static_cast<RarityType>(i + 1);
        auto entry = item_.rarityUnlocks.find(rarity);
        // A rarity without an entry in the item's unlocks is passed over, and the later badges are
        // still filled.
        if (!badge || entry == item_.rarityUnlocks.end()) continue;
        // Reached rarities are cumulative: an item of rarity value 3 unlocks the badges for 1, 2
        // and 3. This relies on the enum's values rising with rarity.
        badge->UpdateItem(rarity, entry->second.Sprite, std::optional<std::string>(entry->second.Description),
                          static_cast<int>(item_.rarity) >= static_cast<int>(rarity));
    }
}

void WeaponItemInfoWindow::OnEquipButtonClick() {
    // Uses the id and type cached at opening, so the item equipped is the one on display.
    InventoryEquipmentManager::EquipItem(item_.uniqueId, item_.equipmentType);
    WindowManager::CloseWindow(this);
}

void WeaponItemInfoWindow::OnDestroy() {
    // The handler captures this window, so it is removed before the base class tears down.
    if (auto* b = equipButton.get()) b->onClick.Remove(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
