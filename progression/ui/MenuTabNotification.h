#pragma once
// What the menu tabs' dots share: lit after something new arrives until the tab is clicked,
// and while an upgrade is affordable (recomputed when one of `windows` opens). Each dot
// names the events that bring something new and how affordability is asked.
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class MenuTabNotification : public engine::Component {
public:
    // The dot itself; switched on and off.
    engine::Ref<engine::GameObject> notificationImage;
    // The tab's button.
    engine::Ref<engine::Button> button;
    std::vector<WindowType> windows;
    bool openNew = false;
    bool canUpgradeLevel = false;

    void CheckCanUpgrade();
    void UpdateNotificationImage();
    void OnCanUpgradeLevel();
    void OnOpenWindow(WindowType type);
    void OnButtonClick();

    void Start() override;
    void OnDestroy() override;

protected:
    explicit MenuTabNotification(std::vector<WindowType> recomputeOn);
    // Lights the dot until the tab is clicked.
    void OnSomethingNew();

private:
    virtual void SubscribeNews() = 0;
    virtual void UnsubscribeNews() = 0;
    virtual bool CanUpgradeSome() const = 0;
};

}  // namespace qel
