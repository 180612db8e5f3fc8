/*
 * Turns clicks on cards into pairs of unit ids and passes them to the controller. Init gives both
 * card lists the same click handler, so OnItemClick gets an id without knowing its list; the
 * controller's lookups settle that. The first click is remembered and highlighted, and the second
 * one cancels, swaps or trades, after which the state is back to no choice.
 */
#include "progression/squad/SquadFormation.h"

#include "engine/ui/UI.h"
#include "progression/squad/SquadFormationDeployTransitionAnim.h"
#include "progression/squad/SquadFormationDeployedContent.h"
#include "progression/squad/SquadFormationUndeployedContent.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void SquadFormation::Init() {
    if (!showable) showable = GetComponent<ShowableComponent>();
    if (auto* b = saveButton.get()) {
        // Removing first keeps a repeated Init from running the handler twice per click.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnSaveButtonClick(); });
    }
    auto click = [this](int id) { OnItemClick(id); };
    if (auto* c = deployedContent.get()) c->Init(click);
    if (auto* c = undeployedContent.get()) c->Init(click);
    controller.Init(deployedContent.get(), undeployedContent.get());
}

void SquadFormation::Show() {
    auto* deployed = deployedContent.get();
    auto* undeployed = undeployedContent.get();
    // Both lists are refreshed before the panel appears, and their animations start only once it
    // is shown.
    if (deployed) deployed->UpdateItems();
    if (undeployed) undeployed->UpdateItems();
    if (auto* s = showable.get()) s->ShowImmediately();
    if (deployed) deployed->PlayAnim();
    if (undeployed) undeployed->PlayAnim();
}

void SquadFormation::Hide() {
    // Clears the marks and movement on the cards, so a half-made choice does not reappear at the
    // next Show.
    controller.Cleanup();
    firstClickId = 0;
    secondClickId = 0;
    if (auto* s = showable.get()) s->HideImmediately();
}

void SquadFormation::Cleanup() {
    // Forgets the clicks only; the cards keep their looks, unlike in Hide.
    firstClickId = 0;
    secondClickId = 0;
}

bool SquadFormation::IsShow() const { return showable && showable->IsShow(); }

void SquadFormation::OnItemClick(int id) {
    // 0 stands for no choice yet, so no unit may have the id 0.
    if (firstClickId == 0) {
        firstClickId = id;
        controller.HighlightOptions(id);
        return;
    }
    if (firstClickId == id) {
        controller.CancelSelection(id);
        firstClickId = 0;
        return;
    }
    secondClickId = id;
    if (controller.AreBothDeployed(firstClickId, secondClickId))
        controller.SwapDeployed(firstClickId, secondClickId, transitionAnim.get());
    else
        controller.DeployNew(firstClickId, secondClickId, transitionAnim.get());
    firstClickId = 0;
    secondClickId = 0;
}

void SquadFormation::OnSaveButtonClick() { Hide(); }

void SquadFormation::OnDestroy() {
    // The handler captures this and must not outlive the panel.
    if (auto* b = saveButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
