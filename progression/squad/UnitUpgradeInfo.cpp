/*
 * Shows one unit's header and links it to the equipment and details windows. UpdateItem stores the
 * id that both buttons later pass on, so it should run before they are used; Init binds the
 * buttons and listens for items added to the inventory. An added item raises the dot on the gear
 * button, and a click there clears it.
 */
#include "progression/squad/UnitUpgradeInfo.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/InventoryWindow.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/windows/DetailsWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {

void UnitUpgradeInfo::Init() {
    if (auto* b = gearButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnGearButtonClick(); });
    }
    if (auto* b = detailsButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnDetailsButtonClick(); });
    }
    // This event belongs to the inventory and not to this object, so Remove before Add keeps a
    // repeated Init from stacking handlers, and OnDestroy has to remove it as well.
    InventoryManager::OnAdd().Remove(this);
    InventoryManager::OnAdd().Add(this, [this](int uniqueId, int itemId) { OnAdd(uniqueId, itemId); });
}

void UnitUpgradeInfo::UpdateItem(int id) {
    currId = id;
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(id).value_or("");
    const int level = UnitUpgradeManager::GetLevel(id);
    if (auto* t = lvlText.get()) t->text = std::to_string(level + 1);
    if (auto* i = lvlBackImage.get()) i->sprite = WindowViewManager::GetUnitLevelBack(level).value_or("");
    if (auto* i = iconImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(id);
        i->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* i = roleTypeImage.get()) {
        const auto role = EntitiesDataManager::GetComponent<PersonageComponentData>(id).RoleType;
        i->sprite = WindowViewManager::GetUnitRoleIconSprite(role).value_or("");
    }
}

// Both ids are ignored, so an item raises the dot whichever unit the header shows.
void UnitUpgradeInfo::OnAdd(int, int) {
    if (auto* dot = gearButtonShowableNotification.get()) dot->Show(kDotFade);
}

// Plays the pump only; the new level number appears through UpdateItem.
void UnitUpgradeInfo::OnLvlUp() {
    if (auto* pump = levelPumpAnim.get()) pump->PlayPumpAnim();
}

void UnitUpgradeInfo::OnGearButtonClick() {
    InventoryWindow::OpenWindowData(currId);
    if (auto* dot = gearButtonShowableNotification.get()) dot->Hide(nullptr, kDotFade);
}

void UnitUpgradeInfo::OnDetailsButtonClick() { DetailsWindow::OpenWindowData(currId); }

void UnitUpgradeInfo::OnDestroy() {
    InventoryManager::OnAdd().Remove(this);
    if (auto* b = gearButton.get()) b->onClick.Remove(this);
    if (auto* b = detailsButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
