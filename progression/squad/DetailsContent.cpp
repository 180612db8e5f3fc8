/*
 * Fills a fixed set of rows from a unit's characteristic list. Init collects the rows and must run
 * before UpdateItems, which pairs row i with list entry i, adds up the value from three sources
 * and counts the rows it switches on. UpdateContentSize turns that count into the height of the
 * list, so it runs last.
 */
#include "progression/squad/DetailsContent.h"

#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/squad/DetailsCharacteristicItem.h"

#include <cmath>

namespace qel {

void DetailsContent::Init() {
    viewItems.clear();
    items.clear();
    // The true argument includes inactive rows, which matters on a repeated Init, since ResetItems
    // leaves them all switched off.
    for (auto* row : gameObject()->GetComponentsInChildren<DetailsCharacteristicItem>(true)) viewItems.emplace_back(row);
    ResetItems();
}

void DetailsContent::ResetItems() {
    for (auto& row : viewItems)
        if (row) row->gameObject()->SetActive(false);
    shownRows_ = 0;
}

void DetailsContent::UpdateItems(int id) {
    auto own = EntitiesDataManager::GetComponent<CharacteristicBoostList>(id);
    // A unit without a list counts as zero entries: every row goes off and own is not
    // dereferenced.
    const std::size_t entries = own ? own->Boosts.size() : 0;
    const auto bonus = UnitUpgradeManager::GetMainCharacteristicValues(id);
    shownRows_ = 0;
    for (std::size_t i = 0; i < viewItems.size(); ++i) {
        auto* row = viewItems[i].get();
        if (!row) continue;
        // Rows past this unit's list would still show the last unit's values.
        if (i >= entries) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const auto& entry = own->Boosts[i];
        float value = UnitEquipmentBoosts::GetCharacteristicValue(id, entry.CharacteristicID) + entry.Value;
        // Only ids 3 and 1 take the level bonus, its power and its hp: an own value of 50 with 5
        // from equipment and a power bonus of 12 shows 67 under id 3.
        if (entry.CharacteristicID == 3) value += static_cast<float>(bonus.power);
        if (entry.CharacteristicID == 1) value += static_cast<float>(bonus.hp);
        row->UpdateItem(entry.CharacteristicID, value);
        row->gameObject()->SetActive(true);
        ++shownRows_;
    }
    for (std::size_t i = viewItems.size(); i < entries; ++i)
        engine::Log::Error("DetailsContent.UpdateItems => no row for characteristic {0} of {1}",
                           own->Boosts[i].CharacteristicID, id);
    UpdateContentSize();
}

void DetailsContent::UpdateContentSize() {
    float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    // Without a usable prefab height the first row in the scene sets the measure.
    if (rowHeight <= 0 && !viewItems.empty() && viewItems.front())
        rowHeight = engine::RectOf(viewItems.front()->gameObject())->rect().height;
    auto* rect = engine::RectOf(gameObject());
    // An odd last row still takes a full line: 5 rows make ceil(2.5) = 3 lines, and at a row
    // height of 40 that is 3 x 44 = 132. The width is kept.
    const float lines = std::ceil(static_cast<float>(shownRows_) * 0.5f);
    rect->setSizeDelta({rect->sizeDelta().x, lines * (rowHeight + kRowSpacing)});
}

}  // namespace qel
