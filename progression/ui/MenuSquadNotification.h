#pragma once
// The dot on the squad tab: lit after a unit opens or an item arrives until the tab is
// clicked, and while some open unit's next level is affordable (recomputed when the battle
// or squad window opens), as the squad window's cards light the units themselves. The
// squad's affordability is asked for, not announced, so OnCanUpgradeLevel is hooked to nothing.
#include "progression/ui/MenuTabNotification.h"

namespace qel {

class MenuSquadNotification : public MenuTabNotification {
public:
    MenuSquadNotification();

    void OnOpenUnit(int unitId);
    void OnAdd(int uniqueId, int itemId);

private:
    void SubscribeNews() override;
    void UnsubscribeNews() override;
    bool CanUpgradeSome() const override;
};

}  // namespace qel
