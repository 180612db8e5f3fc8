/*
 * Shows one held item with its stats, level-up price and equip state, and carries out the actions
 * of its buttons. OpenWindowData caches the item's data in the window's fields before the window
 * opens, and the Update methods draw from that cache. While the window is open a level change
 * reloads the cache and redraws. Level-ups are checked against the cached level, maximum and
 * price, so the cache must be refreshed after each change.
 */
#include "inventory/windows/InventoryItemInfoWindow.h"

#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "inventory/EquipmentCharacteristicUpgrade.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/EquipmentInfoSource.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/ItemLevelDownWindow.h"
#include "inventory/windows/ItemTileText.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace qel {
void InventoryItemInfoWindow::OpenWindowData(int uniqueId) {
    if (!IsCorrectWindowData(uniqueId)) return;
    auto* window = WindowManager::GetWindow<InventoryItemInfoWindow>(WindowType::InventoryItemInfoWindow);
    if (!window) return;
    window->currUnitId_ = InventoryWindow::CetCurrUnitId();
    // OpenWindow draws from the cached fields, so the unit and the item must be set before the
    // window is opened.
    window->CacheCurrItemData(uniqueId);
    WindowManager::OpenWindow(WindowType::InventoryItemInfoWindow);
}

// A rarity without a row logs an error and yields 0. Since levelling needs itemLevel_ below the
// maximum, such an item at level 0 or higher cannot be levelled.
int InventoryItemInfoWindow::MaxLevelOf(RarityType rarity) {
    auto data = EntitiesDataManager::GetManagerData<EquipmentRarityDataManager>();
    if (data) {
        for (const auto& row : data->RarityDatas)
            if (row.RarityType == rarity) return row.MaxLevel;
    }
    engine::Log::Error("InventoryItemInfoWindow.MaxLevelOf => no EquipmentRarityData for rarity: {}",
                       boost::describe::enum_to_string(rarity, "?"));
    return 0;
}

// Finds the highest level the stock can pay for in one go, with the total price. For example, from
// level 3 with step prices 10, 20 and 30 of one resource and 35 in stock, the sums run 10, 30, 60,
// so the result is level 5 for 30. If not even the first step is affordable, it returns the
// starting level and an empty cost.
std::pair<int, CostData> InventoryItemInfoWindow::AffordableLevel(int level, int maxLevel) {
    int best = level;
    CostData bestSum;
    CostData sum;
    for (int target = level + 1; target <= maxLevel; ++target) {
        // The price of a step is stored under the level it starts from, so reaching target uses
        // target - 1.
        InventoryLevelUpgradeCost::AddByPosition(sum, InventoryLevelUpgradeCost::GetItemUpgradeCost(target - 1));
        if (!Stock::IsEnough(sum)) break;
        best = target;
        // Kept apart from sum, which already includes the step that fails when the loop breaks.
        bestSum = sum;
    }
    return {best, bestSum};
}

// Follows MergeItemId from the item and collects the rarity and stats of each entity. The first
// entry is the item itself, so at most two further items are listed. The walk ends at id 0, at an
// unknown entity or at three entries, which also stops a chain that loops back on itself.
std::vector<std::pair<RarityType, CharacteristicBoostList>> InventoryItemInfoWindow::GetAvailableRarityStats(int itemId) {
    std::vector<std::pair<RarityType, CharacteristicBoostList>> chain;
    for (int id = itemId; id != 0 && chain.size() < 3;) {
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
        if (!entity) break;
        auto boosts = EntityDataExtension::GetComponent<CharacteristicBoostList>(entity);
        // An entity without a boost list still gets an entry, with no stats, and the walk goes on
        // past it.
        chain.emplace_back(EntityDataExtension::GetComponent<RarityTypeComponent>(entity).RarityType,
                           boosts ? *boosts : CharacteristicBoostList{});
        id = EntityDataExtension::GetComponent<MergeDataComponent>(entity).MergeItemId;
    }
    return chain;
}

// Loads everything the window draws for this item. It is also run again after a level change, so
// any new field that depends on the level belongs here.
void InventoryItemInfoWindow::CacheCurrItemData(int uniqueId) {
    currUniqueId_ = uniqueId;
    currItemId_ = InventoryManager::GetInventoryItemId(uniqueId);
    itemLevel_ = InventoryManager::GetInventoryItemLevel(uniqueId);
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(currItemId_);
    rarityType_ = EntityDataExtension::GetComponent<RarityTypeComponent>(entity).RarityType;
    maxItemLevel_ = MaxLevelOf(rarityType_);
    equipmentType_ = EntityDataExtension::GetComponent<EquipmentTypeComponent>(entity).Type;
    // This is the price of going from the current level to the next one, the same indexing
    // AffordableLevel uses.
    costData_ = InventoryLevelUpgradeCost::GetItemUpgradeCost(itemLevel_);
    auto boosts = EntityDataExtension::GetComponent<CharacteristicBoostList>(entity);
    boosts_ = boosts ? boosts->Boosts : std::vector<CharacteristicBoostValue>{};
    spells_ = EntityDataExtension::GetComponent<SpellsList>(entity).Spells;
    // The unlocks may sit on a different entity from the stats above, the one EquipmentInfoSource
    // picks. The pointer it returns is a temporary that lasts until the end of this statement, so
    // the unlocks are read within it.
    rarityUnlocks_ =
        EntityDataExtension::GetComponent<EquipmentInfoDataComponent>(EquipmentInfoSource::Entity(currItemId_).get())
            .RarityUnlocks;
}

// Removes whatever this window had on the button before adding the handler, so one button can
// carry only one handler of this window.
void InventoryItemInfoWindow::Bind(engine::Button* button, void (InventoryItemInfoWindow::*handler)()) {
    if (!button) return;
    button->onClick.Remove(this);
    button->onClick.Add(this, [this, handler] { (this->*handler)(); });
}

void InventoryItemInfoWindow::Initialization(qel::WindowType windowType) {
    // A second run would append all cost views and stat rows to their lists again.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* root = costItemsRoot.get())
        for (auto* c : root->GetComponentsInChildren<CostItem>(true)) costItems.emplace_back(c);
    if (auto* root = characteristicsRoot.get())
        for (auto* c : root->GetComponentsInChildren<CharacteristicItem>(true)) characteristicItems.emplace_back(c);
    Bind(equipButton.get(), &InventoryItemInfoWindow::OnEquipButtonClick);
    Bind(dequipButton.get(), &InventoryItemInfoWindow::OnDequipButtonClick);
    Bind(levelUpButton.get(), &InventoryItemInfoWindow::OnLevelUpButtonClick);
    Bind(maxLevelButton.get(), &InventoryItemInfoWindow::OnMaxLevelButtonClick);
    Bind(levelDownButton.get(), &InventoryItemInfoWindow::OnLevelDownButtonClick);
}

void InventoryItemInfoWindow::OpenWindow() {
    // Removing first keeps a single subscription if the window is opened again without being
    // closed.
    InventoryManager::OnUpdateItemLevel().Remove(this);
    InventoryManager::OnUpdateItemLevel().Add(this, [this] { OnUpdateItemLevel(); });
    UpdateButtons();
    UpdateLevelUpgradeCost();
    UpdateWindow();
    UpdateCharacteristics();
    UpdateRarityColors();
    Show();
    // Looking at the item counts as having seen it, so its new mark is dropped.
    InventoryManager::ResetNewStatus(currUniqueId_);
}

void InventoryItemInfoWindow::CloseWindow() {
    // Unsubscribing comes first, so a later level change does not redraw a closed window.
    InventoryManager::OnUpdateItemLevel().Remove(this);
    Hide();
    Cleanup();
}

// Only the item id is cleared; the other cached fields keep their old values until the next
// CacheCurrItemData.
void InventoryItemInfoWindow::Cleanup() { currItemId_ = 0; }

void InventoryItemInfoWindow::OnDestroy() {
    InventoryManager::OnUpdateItemLevel().Remove(this);
    WindowBase::OnDestroy();
}

// The event carries no item, so the current one is read again whichever item changed. Rarity
// colours are not redrawn because they do not depend on the level.
void InventoryItemInfoWindow::OnUpdateItemLevel() {
    CacheCurrItemData(currUniqueId_);
    UpdateButtons();
    UpdateLevelUpgradeCost();
    UpdateWindow();
    UpdateCharacteristics();
}

void InventoryItemInfoWindow::UpdateButtons() {
    // Only currUnitId_ is checked, so an item worn by another unit still shows the equip button.
    const bool worn = UnitInventoryEquipmentManager::IsEquipedItem(currUnitId_, currUniqueId_);
    if (auto* b = equipButton.get()) b->gameObject()->SetActive(!worn);
    if (auto* b = dequipButton.get()) b->gameObject()->SetActive(worn);
}

// Cost entries go to views by index. With three views and two costs the third view is switched
// off; with two views and three costs the third cost is only logged, although the affordability
// check below still counts it.
void InventoryItemInfoWindow::UpdateLevelUpgradeCost() {
    const auto& costs = costData_.Cost;
    for (std::size_t i = 0; i < costItems.size(); ++i) {
        auto* view = costItems[i].get();
        if (!view) continue;
        view->gameObject()->SetActive(i < costs.size());
        if (i < costs.size())
            view->UpdateItem(costs[i].Count, Stock::GetCount(costs[i].ResourceType),
                             SpriteManager::GetEntitySprite(costs[i].ResourceType));
    }
    for (std::size_t i = costItems.size(); i < costs.size(); ++i)
        engine::Log::Warning("InventoryItemInfoWindow.UpdateLevelUpgradeCost => no view for cost {}: {} x {}", i,
                             costs[i].ResourceType, costs[i].Count);
    // At the maximum the button is inactive, its text changes and the price is hidden. Below it, a
    // lack of resources makes the button inactive but leaves the price visible.
    const bool canLevel = itemLevel_ < maxItemLevel_;
    if (auto* b = levelUpButtonActive.get()) b->ActiveButton(canLevel && Stock::IsEnough(costData_));
    if (auto* t = levelUpButtonText.get()) t->text = canLevel ? kLevelUpText : kMaxLevelText;
    if (auto* go = levelUpCostItem.get()) go->SetActive(canLevel);
}

void InventoryItemInfoWindow::UpdateWindow() {
    if (auto* i = itemIcon.get()) {
        auto sprite = SpriteManager::GetEntitySprite(currItemId_);
        i->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* t = itemLevelText.get()) t->text = ItemTileText::LevelText(itemLevel_);
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(currItemId_).value_or("");
    if (auto* t = descriptionText.get()) t->text = LocalesManager::LocaleDescriptionEntity(currItemId_).value_or("");
    if (auto* i = typeIcon.get()) i->sprite = WindowViewManager::GetEquipmentTypeIconSprite(equipmentType_).value_or("");
    if (auto* t = typeText.get()) t->text = boost::describe::enum_to_string(equipmentType_, "");
}

void InventoryItemInfoWindow::UpdateRarityColors() {
    if (auto* t = rarityText.get()) t->text = boost::describe::enum_to_string(rarityType_, "");
    const auto* colors = WindowViewManager::GetInventoryItemRarityColor(rarityType_);
    // The rarity name is already set by now; without a style only the colours stay as they were.
    if (!colors) return;
    if (auto* i = backImage.get()) i->color = ToEngineColor(colors->Back);
    if (auto* i = glowImage.get()) i->color = ToEngineColor(colors->Glow);
    if (auto* i = lightImage.get()) i->color = ToEngineColor(colors->Light);
    if (auto* t = rarityText.get()) t->color = ToEngineColor(colors->Text);
}

// Fills the rows in two passes that share next, the first unused row. The item's own stats come
// first, then the stats it lacks that later items of its merge chain have. If the item has stats 1
// and 2 and a higher rarity has 2 and 5, the rows are 1, 2 and a dimmed 5.
void InventoryItemInfoWindow::UpdateCharacteristics() {
    for (auto& ref : characteristicItems) {
        if (auto* row = ref.get()) {
            row->gameObject()->SetActive(false);
            row->transform()->setLocalScale({1, 1, 1});
        }
    }
    // Ids already on a row, so the second pass does not list a stat twice.
    std::vector<int> shown;
    std::size_t next = 0;
    for (std::size_t i = 0; i < boosts_.size(); ++i) {
        const auto& boost = boosts_[i];
        if (next >= characteristicItems.size()) {
            engine::Log::Warning("InventoryItemInfoWindow.UpdateCharacteristics => no row for stat {} of item {}",
                                 boost.CharacteristicID, currItemId_);
            // Goes on instead of stopping, so every stat left without a row is logged.
            continue;
        }
        // A boost with no flat value is shown as a percentage, and PercentValue is a fraction:
        // 0.15 becomes 15 and reads "+15%".
        const bool percent = boost.Value == 0;
        float value = percent ? boost.PercentValue * 100 : boost.Value;
        // The level bonus goes to the first stat alone. A first stat of 10 with a bonus of 6 reads
        // "+16".
        if (i == 0) value += EquipmentCharacteristicUpgrade::GetStatUpgradeValue(itemLevel_);
        auto* row = characteristicItems[next++].get();
        if (!row) continue;
        row->UpdateItem(boost.CharacteristicID, LocalesManager::LocaleNameEntity(boost.CharacteristicID).value_or(""),
                        value, SpriteManager::GetEntitySprite(boost.CharacteristicID), percent, true);
        row->gameObject()->SetActive(true);
        shown.push_back(boost.CharacteristicID);
    }
    for (const auto& [rarity, list] : GetAvailableRarityStats(currItemId_)) {
        // Skips the item's own entry and any other that is not above its rarity, going by the
        // order of the enum values.
        if (static_cast<int>(rarity) <= static_cast<int>(rarityType_)) continue;
        for (const auto& boost : list.Boosts) {
            if (next >= characteristicItems.size()) return;
            // As shown also grows in this pass, a stat found at two higher rarities is listed
            // once, under the one that comes first in the chain.
            if (std::find(shown.begin(), shown.end(), boost.CharacteristicID) != shown.end()) continue;
            auto* row = characteristicItems[next++].get();
            if (!row) continue;
            // The 0 is never seen, because UpdateRarityOpenItem hides the amount. This call must
            // come first: it resets the alpha to 1 and hides the badge, which would undo the steps
            // below.
            row->UpdateItem(boost.CharacteristicID,
                            LocalesManager::LocaleNameEntity(boost.CharacteristicID).value_or(""), 0,
                            SpriteManager::GetEntitySprite(boost.CharacteristicID), false, true);
            row->UpdateRarityOpenItem(rarity);
            if (auto* g = row->showable.get()) g->alpha = 0.5f;
            if (auto* badge = row->rarityShowable.get()) badge->SetActive(true);
            row->gameObject()->SetActive(true);
            shown.push_back(boost.CharacteristicID);
        }
    }
}

void InventoryItemInfoWindow::PlayPump() {
    if (auto* t = itemLevelText.get()) {
        // Starts from the normal size, so quick repeated presses do not build up a lasting change
        // of scale.
        t->transform()->setLocalScale({1, 1, 1});
        engine::DOPunchScale(t->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
    }
    if (auto* p = atkPumpAnim.get()) p->PlayPumpAnim();
}

void InventoryItemInfoWindow::OnLevelUpButtonClick() {
    // "<", not "!=": an item already above its maximum must not keep levelling.
    if (itemLevel_ < maxItemLevel_ && Stock::IsEnough(costData_))
        InventoryManager::LevelUpItem(currUniqueId_, costData_);
    PlayPump();
}

void InventoryItemInfoWindow::OnMaxLevelButtonClick() {
    if (itemLevel_ >= maxItemLevel_ || !Stock::IsEnough(costData_)) return;
    auto [target, sum] = AffordableLevel(itemLevel_, maxItemLevel_);
    // Nothing is bought unless at least one level is gained.
    if (target <= itemLevel_) return;
    // The sum and target come from the same AffordableLevel call and must stay paired, as the sum
    // covers exactly the steps up to target.
    InventoryManager::MaxLevelItem(currUniqueId_, sum, target);
    PlayPump();
}

void InventoryItemInfoWindow::OnLevelDownButtonClick() {
    // An item at level 0 has no levels to take back, so the window is not opened.
    if (itemLevel_ <= 0) return;
    ItemLevelDownWindow::OpenWindowData(currUniqueId_, InventoryLevelUpgradeCost::GetItemLevelsCost(itemLevel_));
}

void InventoryItemInfoWindow::OnEquipButtonClick() {
    UnitInventoryEquipmentManager::EquipItem(currUnitId_, currUniqueId_, equipmentType_);
    // The buttons need no refresh here, since the next OpenWindow works out the worn state again.
    WindowManager::CloseWindow(this);
}

void InventoryItemInfoWindow::OnDequipButtonClick() {
    UnitInventoryEquipmentManager::DequipItem(currUnitId_, currUniqueId_);
    WindowManager::CloseWindow(this);
}

}  // namespace qel
