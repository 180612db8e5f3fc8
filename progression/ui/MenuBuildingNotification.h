#pragma once
// The dot on the buildings tab: lit after a building opens or a slot unlocks until the tab
// is clicked, and while an upgrade is affordable (recomputed when one of `windows` opens).
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class MenuBuildingNotification : public engine::Component {
public:
    // The dot itself; switched on and off.
    engine::Ref<engine::GameObject> notificationImage;
    // The tab's button.
    engine::Ref<engine::Button> button;
    std::vector<WindowType> windows{WindowType::BattleWindow, WindowType::BuildingsWindow};
    bool openNew = false;
    bool canUpgradeLevel = false;

    void CheckCanUpgrade();
    void UpdateNotificationImage();
    void OnCanUpgradeLevel();
    void OnOpenWindow(WindowType type);
    void OnButtonClick();
    void OnOpenNewBuilding(int buildingId);
    void OnUnlockLAbilityIndex(int buildingId, int abilityIndex);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace qel
