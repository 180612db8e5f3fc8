/*
 * Builds cards from a row template for the units outside the squad, whose ids come from the squad
 * window's OutsideUnits. UpdateItems and CrateNewItem both go through MakeCard, which binds, fills
 * and shows a card and hands its pop-in item to the animation. Init must come first, with the
 * callback, because each card gets onItemClickAction when it is made.
 */
#include "progression/squad/SquadFormationUndeployedContent.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "progression/squad/SquadWindowUndeployedContent.h"
#include "ui/widgets/TweenAnimations.h"

namespace qel {

void SquadFormationUndeployedContent::Init(std::function<void(int)> onItemClick) {
    onItemClickAction = std::move(onItemClick);
    Init();
}

void SquadFormationUndeployedContent::Init() {
    items.Clear();
    animItems.clear();
    if (!anim) anim = GetComponent<ShowOneByOneAnim>();
}

void SquadFormationUndeployedContent::UpdateItems() {
    items.Sync(SquadWindowUndeployedContent::OutsideUnits(), [this](int id) { return MakeCard(id); }, true);
}

void SquadFormationUndeployedContent::CrateNewItem(int unitId) {
    if (items.Contains(unitId)) return;
    if (auto* card = MakeCard(unitId)) items.Store(unitId, card);
}

SquadItemSelectToDeploy* SquadFormationUndeployedContent::MakeCard(int unitId) {
    auto* parent = rowsParent ? rowsParent.get() : transform();
    auto* go = engine::Templates::Instantiate(rowTemplateId, parent);
    auto* card = go ? go->GetComponent<SquadItemSelectToDeploy>() : nullptr;
    // A template that lacks the card component still leaves an object behind, so it is destroyed
    // here; the null result keeps CrateNewItem from storing it.
    if (!card) {
        engine::Log::Error("SquadFormationUndeployedContent.CrateNewItem => no card template {0}", rowTemplateId);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    card->Init(onItemClickAction);
    card->UpdateItem(unitId);
    card->Show();
    if (auto* pop = go->GetComponent<ShowOneByOneItem>()) {
        animItems.emplace_back(pop);
        if (auto* a = anim.get()) a->FillItem(pop);
    }
    return card;
}

void SquadFormationUndeployedContent::UpdateItem(int newId, int wasId) { items.Rekey(newId, wasId); }

void SquadFormationUndeployedContent::PlayAnim() {
    if (auto* a = anim.get()) a->Show();
}

}  // namespace qel
