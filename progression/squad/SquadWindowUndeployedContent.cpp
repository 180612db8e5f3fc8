/*
 * Lists the units that are not in the squad and makes cards for them. Init makes the first set
 * through CreateItems; UpdateItems later syncs the list against a fresh OutsideUnits result. Both
 * paths make cards in MakeCard, which binds the click, fills in the unit and registers the pop-in
 * item.
 */
#include "progression/squad/SquadWindowUndeployedContent.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/squad/SquadItem.h"
#include "ui/widgets/TweenAnimations.h"

#include <algorithm>

namespace qel {

// Keeps the order of GetAllUnits: units 1, 2, 3, 4 with 2 and 4 in the squad give 1, 3.
std::vector<int> SquadWindowUndeployedContent::OutsideUnits() {
    const auto& squad = SquadSaveManager::GetSave();
    std::vector<int> outside;
    for (int id : UnitUpgradeManager::GetAllUnits())
        if (std::find(squad.begin(), squad.end(), id) == squad.end()) outside.push_back(id);
    return outside;
}

void SquadWindowUndeployedContent::Init() {
    items.Clear();
    animItems.clear();
    if (!anim) anim = GetComponent<ShowOneByOneAnim>();
    // The animation must be looked up before this call, since MakeCard hands each new pop-in item
    // to it and skips that when it is unset.
    CreateItems();
}

void SquadWindowUndeployedContent::CreateItems() {
    for (int id : OutsideUnits()) CrateNewItem(id);
}

void SquadWindowUndeployedContent::UpdateItems() {
    items.Sync(OutsideUnits(), [this](int id) { return MakeCard(id); }, true);
}

void SquadWindowUndeployedContent::CrateNewItem(int unitId) {
    if (items.Contains(unitId)) return;
    if (auto* card = MakeCard(unitId)) items.Store(unitId, card);
}

SquadItemUnitUpgrade* SquadWindowUndeployedContent::MakeCard(int unitId) {
    auto* parent = rowsParent ? rowsParent.get() : transform();
    auto* go = engine::Templates::Instantiate(rowTemplateId, parent);
    auto* card = go ? go->GetComponent<SquadItemUnitUpgrade>() : nullptr;
    // On failure the half-made object is removed and null returned, so CrateNewItem stores nothing
    // and a later call can try again.
    if (!card) {
        engine::Log::Error("SquadWindowUndeployedContent.CrateNewItem => no card template {0}", rowTemplateId);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    card->Init();
    card->UpdateItem(unitId);
    if (auto* pop = go->GetComponent<ShowOneByOneItem>()) {
        animItems.emplace_back(pop);
        if (auto* a = anim.get()) a->FillItem(pop);
    }
    return card;
}

void SquadWindowUndeployedContent::UpdateItem(int newId, int wasId) { items.Rekey(newId, wasId); }

void SquadWindowUndeployedContent::UpdateItemsPower() {
    for (const auto& [id, card] : items.Cards())
        if (card && card->GetSquadItem()) card->GetSquadItem()->UpdatePowerStat();
}

void SquadWindowUndeployedContent::PlayAnim() {
    if (auto* a = anim.get()) a->Show();
}

}  // namespace qel
