/*
 * Draws one unit's portrait, level, main stats and worn items from currId. Init maps the child
 * tiles by slot type and must run before UpdatePanel, or there are no tiles to fill. UpdatePanel
 * stores currId first because the later steps read it. The tiles are refreshed before the new
 * marks, which are matched against the unique ids the tiles hold by then.
 */
#include "inventory/windows/PersonageItemPanel.h"

#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Format.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "inventory/windows/PersonageItem.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {

void PersonageItemPanel::Init() {
    personageItems.clear();
    for (auto* tile : gameObject()->GetComponentsInChildren<PersonageItem>(true)) {
        // One tile is kept per slot type; if two tiles shared a type, the later one would replace
        // the earlier in the map.
        personageItems[tile->SlotType] = tile;
        tile->Init();
    }
    if (auto* b = characteristicDetailsButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnCharacteristicDetailsButtonClick(); });
    }
}

void PersonageItemPanel::UpdatePanel(int unitId) {
    currId = unitId;
    if (auto* i = personageImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(unitId);
        i->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* t = nameText.get()) t->text = LocalesManager::LocaleNameEntity(unitId).value_or("");
    const int level = UnitUpgradeManager::GetLevel(unitId);
    // Levels are stored from 0 and shown from 1, so level 0 reads "1". The level back below is
    // still chosen by the stored number.
    if (auto* t = levelText.get()) t->text = std::to_string(level + 1);
    if (auto* i = lvlBackImage.get()) i->sprite = WindowViewManager::GetUnitLevelBack(level).value_or("");
    UpdatePersonageItems();
    UpdateNewItems();
    UpdatePersonageCharacteristics();
}

void PersonageItemPanel::UpdatePersonageItems() {
    for (const auto& [slot, uniqueId] : UnitInventoryEquipmentManager::GetInventoryEquipedItemsThree(currId)) {
        auto it = personageItems.find(slot);
        // A slot the unit has but this panel has no tile for is passed over.
        if (it == personageItems.end() || !it->second) continue;
        // A unique id of 0 stands for an empty slot.
        if (uniqueId != 0)
            it->second->UpdateItem(uniqueId);
        else
            it->second->ResetItem();
    }
}

void PersonageItemPanel::UpdateNewItems() {
    const auto marks = InventoryManager::GetNewInventoryItems();
    for (auto& [slot, ref] : personageItems) {
        auto* tile = ref.get();
        if (!tile) continue;
        // The mark is cleared first and set again only on a match, so one left by the tile's
        // previous item does not stay. A tile with id 0 is not searched for.
        tile->DeactiveNew();
        if (tile->UniqueId && std::find(marks.begin(), marks.end(), tile->UniqueId) != marks.end()) tile->ActiveNew();
    }
}

void PersonageItemPanel::UpdatePersonageCharacteristics() {
    const auto main = UnitUpgradeManager::GetMainCharacteristicValues(currId);
    auto boosts = EntitiesDataManager::GetComponent<CharacteristicBoostList>(currId);
    // Without a boost list of its own the unit gets no new numbers, and both texts stay as they
    // were.
    if (!boosts) return;
    // Each number adds the level's value, the unit's own boost and the worn items' boost: 20 + 5 +
    // 2 shows 27. It is written only when the unit's list has an entry for that characteristic, as
    // the entry starts the sum.
    for (const auto& boost : boosts->Boosts) {
        if (boost.CharacteristicID == 3) {
            if (auto* t = atkValueText.get())
                t->text = engine::Format::ShortestDigits(
                    main.power + boost.Value + UnitEquipmentBoosts::GetCharacteristicValue(currId, 3), 9);
        } else if (boost.CharacteristicID == 1) {
            if (auto* t = hpValueText.get())
                t->text = engine::Format::ShortestDigits(
                    main.hp + boost.Value + UnitEquipmentBoosts::GetCharacteristicValue(currId, 1), 9);
        }
    }
}

void PersonageItemPanel::OnCharacteristicDetailsButtonClick() {
    // No unit id is passed on, because the stat list asks InventoryWindow for the current unit
    // when it opens.
    WindowManager::OpenWindow(WindowType::PersonageStatDetailsWindow);
}

void PersonageItemPanel::OnDestroy() {
    if (auto* b = characteristicDetailsButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
