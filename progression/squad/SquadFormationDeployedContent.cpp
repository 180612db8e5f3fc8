/*
 * Shows the saved squad on cards that already sit under this object. Init finds them, binds the
 * click callback and hides them; UpdateItems then puts squad entry i on card i and records it by
 * unit id. Init has to run first, since UpdateItems works only on the cards it gathered.
 */
#include "progression/squad/SquadFormationDeployedContent.h"

#include "progression/SquadSaveManager.h"
#include "progression/squad/SquadItemSelectToDeploy.h"
#include "ui/widgets/TweenAnimations.h"

#include <algorithm>

namespace qel {

void SquadFormationDeployedContent::Init(std::function<void(int)> onItemClick) {
    onItemClickAction = std::move(onItemClick);
    Init();
}

void SquadFormationDeployedContent::Init() {
    viewItems.clear();
    items.clear();
    animItems.clear();
    for (auto* card : gameObject()->GetComponentsInChildren<SquadItemSelectToDeploy>(true)) {
        card->Init(onItemClickAction);
        card->Hide();
        viewItems.emplace_back(card);
    }
    for (auto* item : gameObject()->GetComponentsInChildren<ShowOneByOneItem>(true)) animItems.emplace_back(item);
    if (!anim) anim = GetComponent<ShowOneByOneAnim>();
    if (auto* a = anim.get())
        for (auto& item : animItems)
            if (item) a->FillItem(item.get());
}

void SquadFormationDeployedContent::UpdateItems() {
    const auto& squad = SquadSaveManager::GetSave();
    const std::size_t count = std::min(viewItems.size(), squad.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int id = squad[i];
        // The card index follows the squad slot: a squad of 7, 0, 7 fills card 0 only, as 0 is
        // empty and 7 is already recorded.
        if (id == 0 || items.count(id) || !viewItems[i]) continue;
        items[id] = viewItems[i];
        viewItems[i]->UpdateItem(id);
        viewItems[i]->Show();
    }
}

void SquadFormationDeployedContent::PlayAnim() {
    if (auto* a = anim.get()) a->Show();
}

}  // namespace qel
