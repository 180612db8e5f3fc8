#pragma once
// The dot on the buildings tab: lit after a building opens or a slot unlocks until the tab
// is clicked, and while an upgrade is affordable (recomputed when the battle or buildings
// window opens, and lit whenever one is announced affordable).
#include "progression/ui/MenuTabNotification.h"

namespace qel {

class MenuBuildingNotification : public MenuTabNotification {
public:
    MenuBuildingNotification();

    void OnOpenNewBuilding(int buildingId);
    void OnUnlockLAbilityIndex(int buildingId, int abilityIndex);

private:
    void SubscribeNews() override;
    void UnsubscribeNews() override;
    bool CanUpgradeSome() const override;
};

}  // namespace qel
