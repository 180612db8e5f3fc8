/*
 * Shows the saved squad as portraits with shadows. UpdateItem checks the size first, then clears
 * all places and fills those the size calls for, so a smaller squad leaves no portrait behind from
 * a larger one.
 */
#include "progression/windows/BattleWindowSquad.h"

#include "core/sprites/SpriteManager.h"
#include "progression/SquadSaveManager.h"

namespace qel {
namespace {
void SetOn(const engine::Ref<engine::Image>& image, bool on) {
    if (auto* i = image.get()) i->gameObject()->SetActive(on);
}
}  // namespace

void BattleWindowSquad::ResetImages() {
    for (std::size_t i = 0; i < squadImages.size(); ++i) {
        SetOn(squadImages[i], false);
        SetOn(shadowImages[i], false);
    }
}

void BattleWindowSquad::ShowMember(std::size_t place, int unitId) {
    if (auto* image = squadImages[place].get()) {
        // A unit without a sprite still switches its portrait and shadow on, with an empty picture
        // name.
        const auto sprite = SpriteManager::GetEntitySprite(unitId);
        image->sprite = sprite ? sprite->name : std::string();
        image->gameObject()->SetActive(true);
    }
    SetOn(shadowImages[place], true);
}

void BattleWindowSquad::UpdateItem() {
    const auto& squad = SquadSaveManager::GetSave();
    // This check also bounds every place index used below, as ShowMember does no range check
    // itself.
    if (squad.empty() || squad.size() > squadImages.size()) return;
    ResetImages();
    switch (squad.size()) {
        case 1: ShowMember(1, squad[0]); break;
        case 2:
            ShowMember(0, squad[0]);
            ShowMember(2, squad[1]);
            break;
        default:
            for (std::size_t i = 0; i < squad.size(); ++i) ShowMember(i, squad[i]);
    }
}

}  // namespace qel
