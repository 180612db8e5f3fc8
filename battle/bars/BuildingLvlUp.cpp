/*
 * Switches a marker sprite on and off and restarts or stops a particle effect; a call whose
 * reference is empty does nothing.
 */
#include "battle/bars/BuildingLvlUp.h"

#include "engine/render/Renderers.h"

namespace qel {

void BuildingLvlUp::ShowLvlPlace() {
    if (auto* s = lvlUpSprite.get()) s->setEnabled(true);
}

void BuildingLvlUp::HideLvlPlace() {
    if (auto* s = lvlUpSprite.get()) s->setEnabled(false);
}

void BuildingLvlUp::PlayLvlFx() {
    auto* fx = lvlUpFx.get();
    if (!fx) return;
    fx->Stop();
    fx->Play();
}

void BuildingLvlUp::StopLvlFx() {
    if (auto* fx = lvlUpFx.get()) fx->Stop();
}

}  // namespace qel
