/*
 * Shows the selected building and follows its level changes. UpdateItem draws everything at once
 * and remembers the building and its power; the level event then only has to animate from the
 * remembered power to the new one. Init subscribes and OnDestroy unsubscribes, so the static event
 * keeps no handler for a destroyed component.
 */
#include "progression/windows/BuildingUpgradesSelectedBuilding.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/ui/UI.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {

void BuildingUpgradesSelectedBuilding::Init() {
    auto& changed = BuildingsUpgradeSaveManager::OnChangeLevel();
    // Makes a repeated Init leave one subscription instead of two.
    changed.Remove(this);
    changed.Add(this, [this](int id) { OnChangeLevel(id); });
}

void BuildingUpgradesSelectedBuilding::OnDestroy() { BuildingsUpgradeSaveManager::OnChangeLevel().Remove(this); }

void BuildingUpgradesSelectedBuilding::UpdateItem(int id) {
    buildingId_ = id;
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(id).value_or("");
    tempPower_ = BuildingsUpgradeSaveManager::GetBuildingMainPower(id);
    if (auto* t = powerText.get()) t->text = std::to_string(tempPower_);
    if (auto* img = buildingImage.get()) {
        const auto sprite = SpriteManager::GetEntitySprite(id);
        img->sprite = sprite ? sprite->name : std::string();
    }
    const auto role = EntitiesDataManager::GetComponent<BuildingDataComponent>(id).RoleType;
    if (auto* img = roleTypeImage.get()) img->sprite = WindowViewManager::GetBuildingRoleIconSprite(role).value_or("");
}

void BuildingUpgradesSelectedBuilding::OnChangeLevel(int id) {
    // The event reports every building, while this panel shows just one.
    if (id != buildingId_) return;
    const int power = BuildingsUpgradeSaveManager::GetBuildingMainPower(id);
    if (auto* a = anim.get()) {
        // The animation gets both ends of the count, for instance from 120 to 135; the text is set
        // directly only when there is no animator.
        a->PlayAnim(tempPower_, power, kCountUpDuration);
    } else if (auto* t = powerText.get()) {
        t->text = std::to_string(power);
    }
    if (auto* pump = powerPumpAnim.get()) pump->PlayPumpAnim();
    // Updated last, since the animation above needs the old value as its start.
    tempPower_ = power;
}

}  // namespace qel
