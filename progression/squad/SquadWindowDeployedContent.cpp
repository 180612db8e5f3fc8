/*
 * Keeps the squad's cards in step with the saved squad. Init gathers cards, markers and pop-in
 * items; UpdateItems redraws from the save, while UpdateItem changes cards in place from two unit
 * ids and does not read the save. Card, marker and squad entry are matched by index, so the order
 * in which Init finds the children decides which slot each one serves.
 */
#include "progression/squad/SquadWindowDeployedContent.h"

#include "progression/SquadSaveManager.h"
#include "progression/squad/SquadItem.h"
#include "progression/squad/SquadItemDeployedSlotItem.h"
#include "progression/squad/SquadItemUnitUpgrade.h"
#include "ui/widgets/TweenAnimations.h"

#include <algorithm>

namespace qel {

void SquadWindowDeployedContent::Init() {
    items.clear();
    slotItems.clear();
    animItems.clear();
    for (auto* card : gameObject()->GetComponentsInChildren<SquadItemUnitUpgrade>(true)) {
        card->Init();
        items.emplace_back(card);
    }
    for (auto* marker : gameObject()->GetComponentsInChildren<SquadItemDeployedSlotItem>(true))
        slotItems.emplace_back(marker);
    for (auto* item : gameObject()->GetComponentsInChildren<ShowOneByOneItem>(true)) animItems.emplace_back(item);
    if (!anim) anim = GetComponent<ShowOneByOneAnim>();
    if (auto* a = anim.get()) {
        std::vector<ShowOneByOneItem*> pops;
        for (auto& item : animItems)
            if (item) pops.push_back(item.get());
        a->FillItems(pops);
    }
}

void SquadWindowDeployedContent::UpdateItems() {
    // Every card is hidden first, so a slot that has become empty shows none of its former unit.
    for (auto& card : items)
        if (card && card->GetSquadItem()) card->GetSquadItem()->Hide();
    const auto& squad = SquadSaveManager::GetSave();
    // The smallest of the three sizes bounds the loop, so a short save or a scene with fewer cards
    // is never read past its end.
    const std::size_t count = std::min({static_cast<std::size_t>(SquadSaveManager::SquadCount), squad.size(), items.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (squad[i] == 0 || !items[i]) continue;
        items[i]->UpdateItem(squad[i]);
        if (auto* card = items[i]->GetSquadItem()) card->Show();
        if (i < slotItems.size() && slotItems[i]) slotItems[i]->Hide();
    }
}

void SquadWindowDeployedContent::UpdateItem(int newId, int wasId) {
    // Which cards showed which unit is read before any changes, or a swap would turn the
    // card it just gave newId straight back.
    std::vector<SquadItemUnitUpgrade*> showedWas, showedNew;
    for (auto& ref : items) {
        auto* card = ref.get();
        if (!card || !card->GetSquadItem()) continue;
        if (card->GetSquadItem()->CurrID() == wasId) showedWas.push_back(card);
        else if (card->GetSquadItem()->CurrID() == newId) showedNew.push_back(card);
    }
    // With cards showing 5 and 8, newId 8 and wasId 5 put 8 on the first and 5 on the second; if
    // no card shows newId, only the cards of wasId change.
    const bool swap = !showedNew.empty();
    for (auto* card : showedWas) card->UpdateItem(newId);
    if (swap)
        for (auto* card : showedNew) card->UpdateItem(wasId);
}

void SquadWindowDeployedContent::UpdateItemsPower() {
    for (auto& card : items)
        if (card && card->GetSquadItem()) card->GetSquadItem()->UpdatePowerStat();
}

void SquadWindowDeployedContent::PlayAnim() {
    if (auto* a = anim.get()) a->Show();
}

}  // namespace qel
