/*
 * Builds a list of stat rows and fills it from a private Characteristics component that serves as
 * a calculator. Init makes that component and waits for the world, and OnInitWorld makes the rows
 * and sizes the list. Each UpdateItems then loads the calculator with the current unit's boosts
 * and writes the totals into the rows. A click carries only a characteristic id, which RowOf turns
 * back into a row to place the tip.
 */
#include "inventory/windows/PersonageCharacteristicsContent.h"

#include "combat/stats/Characteristics.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "engine/Templates.h"
#include "engine/ui/UI.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/InventoryWindow.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/dialogs/WindowTip.h"

#include <algorithm>
#include <cmath>

namespace qel {

void PersonageCharacteristicsContent::Init() {
    WorldManager::OnInitialization().Remove(this);
    WorldManager::OnInitialization().Add(this, [this] { OnInitWorld(); });
    // The calculator sits on an inactive child of its own and is made once; a second Init finds
    // the reference set and keeps it.
    if (!playerCharacteristics) {
        auto* holder = engine::GameObject::Create("PlayerCharacteristics", transform());
        holder->SetActive(false);
        playerCharacteristics = holder->AddComponent<Characteristics>();
    }
}

void PersonageCharacteristicsContent::Cleanup() { WorldManager::OnInitialization().Remove(this); }

void PersonageCharacteristicsContent::OnInitWorld() {
    // Every level load initialises the world again; the rows are made only the first time.
    if (!items.empty()) return;
    CreateItems();
    UpdateContentSize();
}

void PersonageCharacteristicsContent::CreateItems() {
    items.clear();
    for (int id : personageCharacteristicsItems) {
        auto* go = engine::Templates::Instantiate(CharacteristicItem::kTemplateId, transform());
        auto* row = go ? go->GetComponent<CharacteristicItem>() : nullptr;
        // An id whose template or row component is missing is skipped, so items can be shorter
        // than the id list.
        if (!row) continue;
        row->CurrId = id;
        row->Init([this](int characteristicId) { OnItemButtonClick(characteristicId); });
        items.emplace_back(id, row);
    }
}

void PersonageCharacteristicsContent::UpdateContentSize() {
    auto* rect = engine::RectOf(gameObject());
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    // Two rows share a line and an odd one takes a line alone: 11 rows give 5.5, rounded up to 6
    // lines. With a row height of 40 the list is then 6 * (40 + 4) = 264 high.
    const float lines = std::ceil(static_cast<float>(items.size()) * 0.5f);
    rect->setSizeDelta({rect->sizeDelta().x, lines * (rowHeight + kRowSpacing)});
}

void PersonageCharacteristicsContent::FillCharacteristics(int unitId) {
    auto* stats = playerCharacteristics.get();
    if (!stats) return;
    // The three sources are cleared before any is added. A unit with no boost list of its own
    // would otherwise keep the previous unit's values under kUnitSource.
    for (const char* source : {kUnitSource, kLevelSource, kEquipmentSource})
        if (stats->IsContainsBoost(source)) stats->RemoveBoost(source, false);
    if (auto own = EntitiesDataManager::GetComponent<CharacteristicBoostList>(unitId))
        stats->AddBoost(kUnitSource, own->Boosts, false);
    const auto main = UnitUpgradeManager::GetMainCharacteristicValues(unitId);
    // The level counts as a source with two boosts: health under characteristic 1 and power under
    // 3, the same ids PersonageItemPanel uses for its two numbers.
    std::vector<CharacteristicBoostValue> level(2);
    level[0].CharacteristicID = 1;
    level[0].Value = static_cast<float>(main.hp);
    level[1].CharacteristicID = 3;
    level[1].Value = static_cast<float>(main.power);
    stats->AddBoost(kLevelSource, level, false);
    stats->AddBoost(kEquipmentSource, UnitEquipmentBoosts::GetAllBoosts(unitId), false);
}

void PersonageCharacteristicsContent::UpdateItems() {
    // Before the first world initialisation there are no rows yet; the window makes them.
    if (items.empty()) OnInitWorld();
    // The calculator must be filled before the loop, which reads its totals for this unit.
    FillCharacteristics(InventoryWindow::CetCurrUnitId());
    auto* stats = playerCharacteristics.get();
    for (auto& [id, ref] : items) {
        auto* row = ref.get();
        if (!row) continue;
        const float value = stats ? stats->GetCharacteristic(id) : 0;
        // Either is enough for a percent: the characteristic's own record, or its id in the
        // additional list, which starts empty.
        const bool percent = EntitiesDataManager::GetComponent<CharacteristicInfo>(id).IsPercent ||
                             std::find(additionalPercentCharacteristics.begin(), additionalPercentCharacteristics.end(),
                                       id) != additionalPercentCharacteristics.end();
        row->UpdateItem(id, LocalesManager::LocaleNameEntity(id).value_or(""), value, SpriteManager::GetEntitySprite(id),
                        percent, false);
    }
}

// Gives null for an id without a row, and also when the row's reference no longer holds an object,
// so callers must test the result.
CharacteristicItem* PersonageCharacteristicsContent::RowOf(int id) const {
    for (const auto& [rowId, ref] : items)
        if (rowId == id) return ref.get();
    return nullptr;
}

void PersonageCharacteristicsContent::OnItemButtonClick(int id) {
    // The tip is searched for on the first click and kept; the search runs again only while the
    // reference is empty.
    if (!windowTip) windowTip = engine::Find::ObjectOfType<WindowTip>(true);
    auto* tip = windowTip.get();
    auto* row = RowOf(id);
    if (!tip || !row) return;
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
    // A characteristic without an entity still opens the tip, with empty text.
    tip->ShowTip(entity ? entity->ItemDescrition : std::string(), row->transform()->position(), kTipSeconds);
}

}  // namespace qel
