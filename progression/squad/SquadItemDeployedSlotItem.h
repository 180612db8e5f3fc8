#pragma once
// The empty-slot marker under a squad slot of the squad window.
#include "engine/Object.h"

namespace qel {

class ShowableComponent;

class SquadItemDeployedSlotItem : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;

    void Show();
    void Hide();
};

}  // namespace qel
