/*
 * Passes Show and Hide to the showable without a transition, and does nothing when none is set.
 */
#include "progression/squad/SquadItemDeployedSlotItem.h"

#include "ui/showable/ShowableComponent.h"

namespace qel {

void SquadItemDeployedSlotItem::Show() {
    if (auto* s = showable.get()) s->ShowImmediately();
}

void SquadItemDeployedSlotItem::Hide() {
    if (auto* s = showable.get()) s->HideImmediately();
}

}  // namespace qel
