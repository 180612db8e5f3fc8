#pragma once
// The dot on the squad tab: lit after a unit opens or an item arrives until the tab is
// clicked, and while some open unit's next level is affordable (recomputed when one of
// `windows` opens), as the squad window's cards light the units themselves.
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class MenuSquadNotification : public engine::Component {
public:
    // The dot itself; switched on and off.
    engine::Ref<engine::GameObject> notificationImage;
    // The tab's button.
    engine::Ref<engine::Button> button;
    std::vector<WindowType> windows{WindowType::BattleWindow, WindowType::SquadWindow};
    bool openNew = false;
    bool canUpgradeLevel = false;

    void CheckCanUpgrade();
    void UpdateNotificationImage();
    // Hooked to nothing: the squad's affordability is asked for, not announced.
    void OnCanUpgradeLevel();
    void OnOpenWindow(WindowType type);
    void OnButtonClick();
    void OnOpenUnit(int unitId);
    void OnAdd(int uniqueId, int itemId);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace qel
