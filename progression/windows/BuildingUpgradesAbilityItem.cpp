/*
 * Runs one ability slot, from filling it to buying a level. UpdateItem stores which building,
 * ability and slot are meant, loads the level and kind, and then redraws each part from those
 * stored values. A click checks the limit, the lock and the price, saves the new level, takes the
 * price, redraws the parts that changed and finally calls back to the owner. Init must come first
 * for the button to react.
 */
#include "progression/windows/BuildingUpgradesAbilityItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "progression/buildings/BuildingNotification.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#if QEL_DEVTOOLS
#include "engine/platform/Input.h"
#endif

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include <utility>

namespace qel {
namespace {
using Mgr = BuildingsUpgradeSaveManager;

// The developer shortcut: Left Shift buys without the price and unlocks a locked slot.
bool SkipPriceCheck() {
#if QEL_DEVTOOLS
    return engine::Input::GetKey(engine::KeyCode::LeftShift);
#else
    return false;
#endif
}

// The cast drops the fraction instead of rounding, so 12.9 shows as 12.
std::string PowerFigure(float power) { return fmt::format("{0}", static_cast<int>(power)); }
}  // namespace

void BuildingUpgradesAbilityItem::Init(std::function<void(int)> onButtonClick, int i) {
    onUpgradeItem_ = std::move(onButtonClick);
    currIndex_ = i;
    if (auto* b = upgradeButton.get()) {
        // Removing first keeps a repeated Init from leaving two handlers, which would buy two
        // levels per click.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnUpgradeButtonClick(); });
    }
}

void BuildingUpgradesAbilityItem::OnDestroy() {
    // The handler captures this item, so it must not outlive it on the button.
    if (auto* b = upgradeButton.get()) b->onClick.Remove(this);
}

void BuildingUpgradesAbilityItem::UpdateItem(int buildingId, int abilityId, int abilityIndex) {
    currBuildingId_ = buildingId;
    currAbilityId_ = abilityId;
    currAbilityIndex_ = abilityIndex;
    // Has to come before the other updates: it loads the level, the maximum and the ability kind
    // they draw from.
    UpdateTempData();
    UpdateTypeBack();
    UpdateCanUpgradeAbility();
    UpdateItemLvl();
    UpdateLockState();
    UpdateUpgradeCost();
}

void BuildingUpgradesAbilityItem::UpdateTempData() {
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(currAbilityId_).value_or("");
    if (auto* img = iconImage.get()) {
        const auto sprite = SpriteManager::GetEntitySprite(currAbilityId_);
        img->sprite = sprite ? sprite->name : std::string();
    }
    currLvl_ = Mgr::GetLevel(currBuildingId_, currAbilityIndex_);
    maxLvl_ = Mgr::GetMaxLevel(currBuildingId_, currAbilityIndex_);
    currAbilityType_ = EntitiesDataManager::GetComponent<AbilityComponentData>(currAbilityId_).AbilityViewType;
    // A value with no matching enumerator name gives an empty text.
    if (auto* t = typeText.get()) t->text = boost::describe::enum_to_string(currAbilityType_, "");
}

void BuildingUpgradesAbilityItem::UpdateTypeBack() {
    const auto* data = WindowViewManager::Data();
    // Without style data, or without an entry for this kind, the images keep the colours they had.
    if (!data) return;
    auto it = data->AbilityTypeColors.find(currAbilityType_);
    if (it == data->AbilityTypeColors.end()) return;
    const auto& c = it->second;
    for (auto* img : {bgImage.get(), borderIconImage.get()})
        if (img) img->color = ToEngineColor(c.Back);
    for (auto* img : {innerBgImage.get(), lockBgImage.get()})
        if (img) img->color = ToEngineColor(c.Inner);
    if (auto* img = typeBgImage.get()) img->color = ToEngineColor(c.TypeBack);
}

void BuildingUpgradesAbilityItem::UpdateCanUpgradeAbility() {
    if (auto* dot = canUpgradeNotificationImage.get())
        dot->SetActive(BuildingNotification::CanUpgradeBuildingAbility(currBuildingId_, currAbilityIndex_));
}

void BuildingUpgradesAbilityItem::UpdateItemLvl() {
    if (auto* t = levelText.get()) t->text = fmt::format("Lv.{0}", currLvl_);
    auto* t = powerText.get();
    if (!t) return;
    const float now = Mgr::TempGetAbilitiesPower(currBuildingId_, currAbilityIndex_, currLvl_);
    // At the maximum there is no next level to ask a power for, so the current figure stands
    // alone.
    if (IsMaxLvl()) {
        t->text = PowerFigure(now);
        return;
    }
    const float next = Mgr::TempGetAbilitiesPower(currBuildingId_, currAbilityIndex_, currLvl_ + 1);
    t->text = fmt::format("{0}\n<color=#00FF00>(+{1})</color>", PowerFigure(now), PowerFigure(next));
}

void BuildingUpgradesAbilityItem::UpdateLockState() {
    auto* lock = lockShowable.get();
    if (!lock) return;
    // Shown or hidden at once, without a transition, since the panel may just have been given to
    // another building.
    if (ShouldLock())
        lock->ShowImmediately();
    else
        lock->HideImmediately();
}

void BuildingUpgradesAbilityItem::UpdateUpgradeCost() {
    const bool atMax = IsMaxLvl();
    if (auto* m = maxLvlText.get()) m->SetActive(atMax);
    // The price stays empty at the maximum, and that alone switches every cost widget off in the
    // loop below.
    std::vector<Cost> price;
    if (!atMax) price = Mgr::GetCost(currBuildingId_, currAbilityIndex_);
    for (std::size_t j = 0; j < upgradeCost.size(); ++j) {
        auto* item = upgradeCost[j].get();
        if (!item) continue;
        // A price of two resources with three widgets fills widgets 0 and 1 and hides widget 2;
        // price entries beyond the widgets are not displayed.
        const bool shown = j < price.size();
        item->gameObject()->SetActive(shown);
        if (shown) item->UpdateItem(price[j].ResourceType, price[j].Count, Stock::GetCount(price[j].ResourceType));
    }
}

void BuildingUpgradesAbilityItem::OnUpgradeButtonClick() {
    // Tested before the developer shortcut is read, so even the shortcut cannot push a level past
    // the maximum.
    if (IsMaxLvl()) return;
    const bool skip = SkipPriceCheck();
    if (ShouldLock() && !skip) return;
    // Fetched once, before the level goes up, so the amount taken below is the same one that was
    // checked here.
    const auto price = Mgr::GetCost(currBuildingId_, currAbilityIndex_);
    if (!Stock::IsEnough(price) && !skip) return;
    // The stored copy is raised along with the saved level; the redraws below read the copy and do
    // not load it again.
    ++currLvl_;
    Mgr::SetLevel(currBuildingId_, currAbilityIndex_, currLvl_);
    Stock::Take(price, AnalResType::None, "", true);
    PlayUpgradeAnim();
    UpdateItemLvl();
    UpdateLockState();
    UpdateCanUpgradeAbility();
    UpdateUpgradeCost();
    // Comes last, when level and stock are both settled, because the owner refreshes the dots and
    // prices of its active panels from them.
    if (onUpgradeItem_) onUpgradeItem_(currIndex_);
}

void BuildingUpgradesAbilityItem::PlayUpgradeAnim() {
    if (auto* pump = lvlPumpAnim.get()) pump->PlayPumpAnim();
    if (auto* pump = powerPumpAnim.get()) pump->PlayPumpAnim();
}

}  // namespace qel
