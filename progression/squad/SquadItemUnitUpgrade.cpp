/*
 * Opens the unit window when the card is clicked, using the id its SquadItem shows. Init must find
 * that SquadItem, on the same object unless already set, before UpdateItem has any effect. An
 * empty card, with id 0, ignores clicks.
 */
#include "progression/squad/SquadItemUnitUpgrade.h"

#include "engine/ui/UI.h"
#include "progression/squad/SquadItem.h"
#include "progression/windows/UnitUpgradeWindow.h"

namespace qel {

void SquadItemUnitUpgrade::Init() {
    if (!squadItem) squadItem = GetComponent<SquadItem>();
    if (auto* b = itemButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
}

void SquadItemUnitUpgrade::UpdateItem(int id) {
    if (auto* card = squadItem.get()) card->UpdateItem(id);
}

void SquadItemUnitUpgrade::OnButtonClick() {
    auto* card = squadItem.get();
    if (!card || card->CurrID() == 0) return;
    UnitUpgradeWindow::OpenWindowData(card->CurrID());
}

void SquadItemUnitUpgrade::OnDestroy() {
    if (auto* b = itemButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
