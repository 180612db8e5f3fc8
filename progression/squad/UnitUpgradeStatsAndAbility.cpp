/*
 * Shows a unit's two main values and up to two abilities. UpdateItem sums each value through
 * MainValue and fills the panels from the ability list, where entry 0 is the normal ability and
 * entry 1 the special one with its lock. OnLvlUp only plays pumps and relies on the id UpdateItem
 * stored, so the figures themselves change through UpdateItem.
 */
#include "progression/squad/UnitUpgradeStatsAndAbility.h"

#include "core/data/CombatRecords.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Format.h"
#include "engine/ui/UI.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

// The panel is switched off when the list has no entry for the slot: with one ability, slot 0 is
// shown and slot 1 hidden. The early return also avoids reading past the list.
void ShowAbility(engine::GameObject* panel, engine::Image* icon, engine::Text* name, engine::Text* description,
                 const std::vector<int>& abilities, std::size_t slot) {
    const bool has = slot < abilities.size();
    if (panel) panel->SetActive(has);
    if (!has) return;
    const int id = abilities[slot];
    if (icon) {
        auto sprite = SpriteManager::GetEntitySprite(id);
        icon->sprite = sprite ? sprite->name : std::string();
    }
    if (name) name->text = LocalesManager::LocaleNameEntity(id).value_or("");
    if (description) description->text = LocalesManager::LocaleDescriptionEntity(id).value_or("");
}

}  // namespace

// A level bonus of 12, an own boost of 100 and equipment worth 8 give 120. An id other than
// CharacteristicHpId takes the power bonus, and the own part stops at the first matching boost.
float UnitUpgradeStatsAndAbility::MainValue(int unitId, int characteristicId) {
    const auto bonus = UnitUpgradeManager::GetMainCharacteristicValues(unitId);
    float value = static_cast<float>(characteristicId == CharacteristicHpId ? bonus.hp : bonus.power);
    if (auto own = EntitiesDataManager::GetComponent<CharacteristicBoostList>(unitId))
        for (const auto& boost : own->Boosts)
            if (boost.CharacteristicID == characteristicId) {
                value += boost.Value;
                break;
            }
    return value + UnitEquipmentBoosts::GetCharacteristicValue(unitId, characteristicId);
}

void UnitUpgradeStatsAndAbility::UpdateItem(int id) {
    currId = id;
    // Both values are written for every unit, so one without its own entry never keeps the
    // last unit's figure.
    if (auto* t = hpValueText.get()) t->text = engine::Format::FloatText(MainValue(id, CharacteristicHpId));
    if (auto* t = atkValueText.get()) t->text = engine::Format::FloatText(MainValue(id, CharacteristicAtkId));

    const auto abilities = EntitiesDataManager::GetComponent<PersonageComponentData>(id).Abilities;
    ShowAbility(abilityPanel.get(), abilityIconImage.get(), abilityNameText.get(), abilityDescriptionText.get(),
                abilities, 0);
    ShowAbility(sAbilityPanel.get(), sAbilityIconImage.get(), sAbilityNameText.get(), sAbilityDescriptionText.get(),
                abilities, 1);
    if (auto* lock = sAbilityLockImage.get()) {
        if (UnitUpgradeManager::IsOpenSpecialAbility(id))
            lock->Hide(nullptr, kLockFade);
        else
            lock->Show(kLockFade);
    }
}

void UnitUpgradeStatsAndAbility::OnLvlUp() {
    if (auto* pump = hpPumpAnim.get()) pump->PlayPumpAnim();
    if (auto* pump = atkPumpAnim.get()) pump->PlayPumpAnim();
    // The equality makes this pump play only at the level that opens the ability, not on later
    // ones, and GetLevel must already return the new level.
    if (UnitUpgradeManager::GetLevel(currId) == UnitUpgradeManager::SpecialAbilityUnlockAtLevel)
        if (auto* pump = sAbilityPumpAnim.get()) pump->PlayPumpAnim();
}

}  // namespace qel
