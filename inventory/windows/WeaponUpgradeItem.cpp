/*
 * Redraws one weapon's row from a cached copy of its data. UpdateItem is the way in: it refills
 * the cache, then the texts, costs and buttons, then the badges. The two upgrade clicks test the
 * cached costs, change the inventory and come back through UpdateItem with the upgrade flag set.
 * UpdateButtonActives works on the cache alone, so it can be called by itself when only the wallet
 * has changed.
 */
#include "inventory/windows/WeaponUpgradeItem.h"

#include "core/analytics/MyAnalytics.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/ItemPunch.h"
#include "inventory/windows/RarityUnlockItem.h"
#include "inventory/windows/WeaponItemInfoWindow.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#include <fmt/format.h>

namespace qel {
namespace {
// Only the first resource of a cost is shown; with an empty cost the view keeps what it showed
// before.
void ShowFirstCost(CostItem* view, const CostData& cost) {
    if (!view || cost.Cost.empty()) return;
    view->UpdateItem(cost.Cost[0].Count, SpriteManager::GetEntitySprite(cost.Cost[0].ResourceType));
}
}  // namespace

void WeaponUpgradeItem::Awake() {
    equipmentDataManager_ = InventoryManager::equipmentDataManager();
    const std::pair<engine::Button*, void (WeaponUpgradeItem::*)()> bindings[] = {
        {levelUpButton.get(), &WeaponUpgradeItem::OnLevelUpButtonClick},
        {rarityUpButton.get(), &WeaponUpgradeItem::OnRarityUpButtonClick},
        {openInfoWindowButton.get(), &WeaponUpgradeItem::OnOpenInfoWindowButtonClick},
    };
    for (auto [button, handler] : bindings) {
        if (!button) continue;
        button->onClick.Remove(this);
        // The init-capture copies the member pointer, because the listener outlives the loop and a
        // structured binding cannot be captured by its plain name before C++20.
        button->onClick.Add(this, [this, handler = handler] { (this->*handler)(); });
    }
}

// Levels are stored from zero and shown from one: level 0 with maximum 4 reads "Lv. 1/5".
std::string WeaponUpgradeItem::LevelText(int level, int maxLevel) {
    return fmt::format("Lv. {0}/{1}", level + 1, maxLevel + 1);
}

float WeaponUpgradeItem::MainStatValue(const CharacteristicBoostValue& boost, int level) {
    // A value of 0 with percent 0.25 gives a base of 25; a value of 12 gives 12, and the percent
    // is then ignored.
    const float base = boost.Value == 0 ? boost.PercentValue * 100 : boost.Value;
    return base + EquipmentCharacteristicUpgrade::GetStatUpgradeValue(level);
}

// The level cap and the craft cost both follow from the rarity just read, so item_ has to be
// filled first.
void WeaponUpgradeItem::CacheCurrItemData(int uniqueId) {
    item_ = CachedItemData::Read(uniqueId);
    maxItemLevel_ = InventoryItemInfoWindow::MaxLevelOf(item_.rarity);
    rarityUpCostData_ = InventoryLevelUpgradeCost::GetWeaponCraftCost(item_.rarity);
}

// The upgrade flag only decides how the main stat appears: written at once, or counted up from the
// level below.
void WeaponUpgradeItem::UpdateItem(int uniqueId, bool upgrade) {
    CacheCurrItemData(uniqueId);
    UpdateViewItem(upgrade);
    UpdateRarityUnlocks();
}

void WeaponUpgradeItem::UpdateViewItem(bool upgrade) {
    if (auto* e = equipmentItem.get()) e->UpdateItem(item_.uniqueId, item_.itemId);
    ShowFirstCost(levelUpCostItem.get(), item_.levelUpCost);
    ShowFirstCost(rarityUpCostItem.get(), rarityUpCostData_);
    if (auto* t = nameText.get()) t->text = LocalesManager::LocaleNameEntity(item_.itemId).value_or("");
    if (auto* t = levelText.get()) t->text = LevelText(item_.level, maxItemLevel_);
    // Both numbers count from zero, so a cap of 4 is reached at level 4. Using >= also covers a
    // weapon held above its cap. The maximum mark and the cost are never shown together.
    const bool atMaxLevel = item_.level >= maxItemLevel_;
    const bool atTopRarity = item_.rarity == RarityType::Legendary;
    if (auto* m = levelUpMaxLvlText.get()) m->SetActive(atMaxLevel);
    if (auto* m = rarityUpMaxLvlText.get()) m->SetActive(atTopRarity);
    if (auto* c = levelUpCostItem.get()) c->gameObject()->SetActive(!atMaxLevel);
    if (auto* c = rarityUpCostItem.get()) c->gameObject()->SetActive(!atTopRarity);
    UpdateMainCharacteristicItem(upgrade);
    UpdateButtonActives();
}

void WeaponUpgradeItem::UpdateMainCharacteristicItem(bool upgrade) {
    auto* t = attackText.get();
    if (!t) return;
    if (item_.boosts.empty()) {
        engine::Log::Error("WeaponUpgradeItem.UpdateMainCharacteristicItem => no stat for itemId: {}", item_.itemId);
        return;
    }
    const float shown = MainStatValue(item_.boosts[0], item_.level);
    if (!upgrade) {
        t->text = engine::Format::ShortestDigits(shown, 9);
        return;
    }
    // The base is the same at both ends, so the count spans only the difference in level bonus.
    // The animation takes whole numbers: 25.7 is passed as 25.
    const float before = MainStatValue(item_.boosts[0], item_.level - 1);
    if (auto* anim = attackTextAnim.get())
        anim->PlayAnim(static_cast<int>(before), static_cast<int>(shown), kCountUpSeconds);
    else
        t->text = engine::Format::ShortestDigits(shown, 9);
}

bool WeaponUpgradeItem::HasMergeData() const {
    return EntityDataExtension::HasComponent<MergeDataComponent>(item_.entity.get());
}

// The rarity button needs a merge target as well as the cost, so a weapon that merges into nothing
// stays inactive however full the wallet is. The click handlers repeat these tests themselves.
void WeaponUpgradeItem::UpdateButtonActives() {
    if (auto* a = levelUpButtonActive.get())
        a->ActiveButton(Stock::IsEnough(item_.levelUpCost) && item_.level < maxItemLevel_);
    if (auto* a = rarityUpButtonActive.get()) a->ActiveButton(Stock::IsEnough(rarityUpCostData_) && HasMergeData());
}

void WeaponUpgradeItem::UpdateRarityUnlocks() {
    // A row fills its badges only for a weapon with unlock data of its own; the info window
    // also takes them from the main entity.
    if (!EntityDataExtension::HasComponent<EquipmentInfoDataComponent>(item_.entity.get())) return;
    for (std::size_t i = 0; i < rarityUnlockItems.size(); ++i) {
        auto* badge = rarityUnlockItems[i].get();
        // Badge i stands for rarity value i + 1, so value 0 has no badge. A weapon of rarity 2
        // passes true for badges 0 and 1, and false for badge 2.
        const auto rarity = static_cast<RarityType>(i + 1);
        auto entry = item_.rarityUnlocks.find(rarity);
        if (!badge || entry == item_.rarityUnlocks.end()) continue;
        badge->UpdateItem(rarity, entry->second.Sprite, entry->second.Color,
                          static_cast<int>(item_.rarity) >= static_cast<int>(rarity));
    }
}

void WeaponUpgradeItem::PlayLevelUpAnim() {
    for (auto* text : {attackText.get(), attackTitleText.get(), levelText.get()})
        if (text) ItemPunch::Play(text->transform());
    if (auto* e = equipmentItem.get()) e->PlayBumpAnim();
}

void WeaponUpgradeItem::OnLevelUpButtonClick() {
    // Below the maximum only: an item added above it must not keep levelling.
    if (!Stock::IsEnough(item_.levelUpCost) || item_.level >= maxItemLevel_) return;
    InventoryManager::LevelUpItem(item_.uniqueId, item_.levelUpCost);
    // The cached level and next cost are out of date after levelling, so they are read again
    // before the texts are animated.
    UpdateItem(item_.uniqueId, true);
    PlayLevelUpAnim();
}

void WeaponUpgradeItem::OnRarityUpButtonClick() {
    if (!Stock::IsEnough(rarityUpCostData_) || !HasMergeData()) return;
    const int nextItemId = EntityDataExtension::GetComponent<MergeDataComponent>(item_.entity.get()).MergeItemId;
    // Copied before the merge, since a refresh of the cache would replace this cost with the one
    // for the next rarity.
    const CostData cost = rarityUpCostData_;
    const int newUniqueId = MergeManager::MergeWeapon(item_.uniqueId, nextItemId, item_.level);
    // A refused replacement changed nothing: nothing is paid, shown or reported.
    if (newUniqueId == 0) return;
    // Paid before the redraw, so the button states set inside UpdateItem are tested against what
    // is left in the wallet.
    Stock::Take(cost, AnalResType::PlayerActivity, "", true);
    UpdateItem(newUniqueId, true);
    // The cache already holds the new weapon here: on reaching rarity 2, badge 1 is punched. The
    // event below likewise reports the new id and rarity.
    const int badge = static_cast<int>(item_.rarity) - 1;
    if (badge >= 0 && badge < static_cast<int>(rarityUnlockItems.size()))
        if (auto* b = rarityUnlockItems[static_cast<std::size_t>(badge)].get()) b->PlayPunch();
    MyAnalytics::CustomEvent("WeaponUpgrade", {{"id", item_.itemId}, {"rarity", item_.rarity}}, 0,
                             AnalyticsCacheMergeType::None);
}

void WeaponUpgradeItem::OnOpenInfoWindowButtonClick() { WeaponItemInfoWindow::OpenWindowData(item_.uniqueId, false); }

void WeaponUpgradeItem::OnDestroy() {
    for (auto* button : {levelUpButton.get(), rarityUpButton.get(), openInfoWindowButton.get()})
        if (button) button->onClick.Remove(this);
}

}  // namespace qel
