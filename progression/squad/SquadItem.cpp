/*
 * Fills a unit card from game data and keeps the unit's id and records for later refreshes.
 * UpdateItem does the full pass; UpdatePowerStat can be run alone afterwards and reuses the stored
 * id and boost list, so a change of equipment or level bonus reaches the power text without
 * redoing the rest. Image and text references may be unset, so they are checked before use.
 */
#include "progression/squad/SquadItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Format.h"
#include "engine/ui/UI.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"

#include <string>

namespace qel {

void SquadItem::UpdateItem(int id) {
    // The id and the records are stored before anything is drawn, because UpdatePowerStat further
    // down reads them from the members.
    currId_ = id;
    entityData = EntitiesDataManager::GetEntityIgnoreMissing(id);
    personageComponentData = EntitiesDataManager::GetComponent<PersonageComponentData>(entityData);
    characteristicBoostList = EntitiesDataManager::GetComponent<CharacteristicBoostList>(entityData);

    if (auto* i = roleIconImage.get())
        i->sprite = WindowViewManager::GetUnitRoleIconSprite(personageComponentData.RoleType).value_or("");
    if (const auto* colors = WindowViewManager::GetUnitRarityColor(RarityType::Mythic)) {
        if (auto* i = backImage.get()) i->color = ToEngineColor(colors->Back);
        if (auto* i = gradientImage.get()) i->color = ToEngineColor(colors->Gradient);
        if (auto* i = glowImage.get()) i->color = ToEngineColor(colors->Glow);
    }
    if (auto* i = iconImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(id);
        i->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(id).value_or("");
    const int level = UnitUpgradeManager::GetLevel(id);
    // The text is one above the stored level: level 0 reads 1, while the backing sprite is chosen
    // by the raw level.
    if (auto* t = levelText.get()) t->text = std::to_string(level + 1);
    if (auto* i = lvlBackImage.get()) i->sprite = WindowViewManager::GetUnitLevelBack(level).value_or("");
    UpdatePowerStat();
    if (auto* dot = upgradeNotificationImage.get()) dot->gameObject()->SetActive(UnitUpgradeManager::CanUpgrade(id));
}

// Adds three parts: 10 from equipment, 5 from the level and 20 of the unit's own give 35. Only the
// first matching boost counts, and a null list adds 0.
float SquadItem::PowerOf(int unitId, const CharacteristicBoostList* own) {
    float ownPower = 0;
    if (own)
        for (const auto& boost : own->Boosts)
            if (boost.CharacteristicID == 3) {
                ownPower = boost.Value;
                break;
            }
    return UnitEquipmentBoosts::GetCharacteristicValue(unitId, 3) +
           static_cast<float>(UnitUpgradeManager::GetMainCharacteristicValues(unitId).power) + ownPower;
}

void SquadItem::UpdatePowerStat() {
    if (currId_ == 0) return;
    if (auto* t = buildingResourceCountText.get())
        t->text = engine::Format::FloatText(PowerOf(currId_, characteristicBoostList.get()));
}

void SquadItem::Show() {
    if (auto* s = showable.get()) s->ShowImmediately();
}

void SquadItem::Hide() {
    if (auto* s = showable.get()) s->HideImmediately();
}

}  // namespace qel
