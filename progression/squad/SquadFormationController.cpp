/*
 * Finds the cards behind two unit ids, has the squad changed and then makes the cards match.
 * SwapDeployed and DeployNew both end in PlayTransition, which hides the two cards, starts the
 * crossing and trades their units. Cards never change places: each shows the other unit, and the
 * lists are re-keyed to follow. Every lookup goes by id, so a key must name the unit its card
 * shows, or the next click would pick the wrong card.
 */
#include "progression/squad/SquadFormationController.h"

#include "progression/SquadSaveManager.h"
#include "progression/squad/SquadFormationDeployTransitionAnim.h"
#include "progression/squad/SquadItemSelectToDeploy.h"

namespace qel {

void SquadFormationController::Init(SquadFormationDeployedContent* deployedContent,
                                    SquadFormationUndeployedContent* undeployedContent) {
    deployed_ = deployedContent;
    undeployed_ = undeployedContent;
}

// Answers nullptr alike for a missing list, an unknown id and a card that is gone, so callers need
// just one test.
SquadItemSelectToDeploy* SquadFormationController::Deployed(int id) const {
    auto* content = deployed_.get();
    if (!content) return nullptr;
    auto it = content->items.find(id);
    return it == content->items.end() ? nullptr : it->second.get();
}

SquadItemSelectToDeploy* SquadFormationController::Undeployed(int id) const {
    auto* content = undeployed_.get();
    return content ? content->items.Find(id) : nullptr;
}

void SquadFormationController::ForEachAll(const Dict& dict, const Action& action) {
    for (const auto& [id, card] : dict)
        if (card) action(card.get());
}

void SquadFormationController::ForEachExcept(const Dict& dict, int exceptId, const Action& action) {
    for (const auto& [id, card] : dict)
        if (id != exceptId && card) action(card.get());
}

void SquadFormationController::HighlightOptions(int id) {
    auto* deployed = deployed_.get();
    auto* undeployed = undeployed_.get();
    if (!deployed || !undeployed) return;
    const auto swing = [](SquadItemSelectToDeploy* card) { card->PlayVariantAnim(); };
    // A squad member can pair with any other card, so both lists swing. A unit outside can only
    // pair with a squad member, so the outside cards stay still.
    if (auto* card = Deployed(id)) {
        card->SelectItem();
        ForEachExcept(deployed->items, id, swing);
        ForEachAll(undeployed->items.Cards(), swing);
    } else if (auto* outside = Undeployed(id)) {
        outside->SelectItem();
        ForEachAll(deployed->items, swing);
    }
}

void SquadFormationController::CancelSelection(int id) {
    // The id may be in either list, so both are tried.
    if (auto* card = Deployed(id)) card->UnselectItem();
    if (auto* card = Undeployed(id)) card->UnselectItem();
    ResetAnimations();
}

bool SquadFormationController::AreBothDeployed(int id1, int id2) const { return Deployed(id1) && Deployed(id2); }

void SquadFormationController::SwapDeployed(int id1, int id2, SquadFormationDeployTransitionAnim* transitionAnim) {
    auto* first = Deployed(id1);
    auto* second = Deployed(id2);
    if (!first || !second) return;
    SquadSaveManager::SetPersonage(id1, id2);
    ResetAnimations();
    PlayTransition(first, second, id1, id2, transitionAnim, true);
}

void SquadFormationController::DeployNew(int firstId, int secondId, SquadFormationDeployTransitionAnim* transitionAnim) {
    // Click order does not matter: with 3 in the squad and 7 outside, clicking 7 and then 3 still
    // gives outgoing 3 and incoming 7.
    const bool firstDeployed = Deployed(firstId) != nullptr;
    const int outgoing = firstDeployed ? firstId : secondId;
    const int incoming = firstDeployed ? secondId : firstId;
    auto* from = Deployed(outgoing);
    auto* to = Undeployed(incoming);
    if (!from || !to) {
        // Two outside cards: nothing to trade, and no card stays marked.
        ResetAnimations();
        return;
    }
    // The incoming unit comes first and the one it replaces second; the order of the clicks must
    // not leak in here.
    SquadSaveManager::SetPersonage(incoming, outgoing);
    ResetAnimations();
    PlayTransition(from, to, outgoing, incoming, transitionAnim, false);
}

void SquadFormationController::PlayTransition(SquadItemSelectToDeploy* from, SquadItemSelectToDeploy* to, int fromId,
                                              int toId, SquadFormationDeployTransitionAnim* transitionAnim,
                                              bool swapDeployed) {
    auto* deployed = deployed_.get();
    auto* undeployed = undeployed_.get();
    if (!from || !to || !deployed || !undeployed) return;
    from->Hide();
    to->Hide();
    // The callback may run long after this call, so it holds references it can test rather than
    // bare pointers to cards that may be gone by then.
    engine::Ref<SquadItemSelectToDeploy> fromRef(from), toRef(to);
    auto showBoth = [fromRef, toRef] {
        if (auto* c = fromRef.get()) c->Show();
        if (auto* c = toRef.get()) c->Show();
    };
    // The ids passed are those from before the trade: fromId starts at the place of from and
    // travels to that of to. Without an animation the cards are shown again at once.
    if (transitionAnim)
        transitionAnim->PlayAnim(from->transform()->position(), to->transform()->position(), fromId, toId, showBoth);
    else
        showBoth();
    // The cards stay in place and trade units.
    from->UpdateItem(toId);
    to->UpdateItem(fromId);
    // Re-keys the lists to the units now shown. With from showing 3 and to showing 7, a swap ends
    // with 7 on the first card and 3 on the second, both in the squad list.
    deployed->items.erase(fromId);
    if (swapDeployed) {
        deployed->items.erase(toId);
        deployed->items[toId] = fromRef;
        deployed->items[fromId] = toRef;
    } else {
        // In a trade 7 leaves the outside list and names the squad card, while 3 leaves the squad
        // list and names the outside card. A key left behind would make a unit count as being in
        // both.
        undeployed->items.Remove(toId);
        deployed->items[toId] = fromRef;
        undeployed->items.Store(fromId, to);
    }
}

void SquadFormationController::ResetAnimations() {
    // Undoes both effects of HighlightOptions, the selection and the swinging, whichever of them a
    // card has.
    const auto still = [](SquadItemSelectToDeploy* card) {
        card->UnselectItem();
        card->StopVariantAnim();
    };
    if (auto* deployed = deployed_.get()) ForEachAll(deployed->items, still);
    if (auto* undeployed = undeployed_.get()) ForEachAll(undeployed->items.Cards(), still);
}

}  // namespace qel
