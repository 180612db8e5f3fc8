/*
 * Switches its container on or off, doing nothing without one.
 */
#include "battle/markers/TargetLocationView.h"

namespace qel {

void TargetLocationView::Show(bool on) {
    if (auto* c = container.get()) c->SetActive(on);
}

}  // namespace qel
