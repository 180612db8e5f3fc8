/*
 * Holds two independent flags and shows the dot while either is set. Derived classes supply the
 * event hooks and the affordability test, which are called from Start and not from the
 * constructor, where the overrides would not be in place yet. Each handler here that changes a
 * flag redraws the dot straight away.
 */
#include "progression/ui/MenuTabNotification.h"

#include "engine/ui/Selectable.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <utility>

namespace qel {

MenuTabNotification::MenuTabNotification(std::vector<WindowType> recomputeOn) : windows(std::move(recomputeOn)) {}

void MenuTabNotification::Start() {
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
    SubscribeNews();
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnOpenWindow().Add(this, [this](WindowType type) { OnOpenWindow(type); });
    CheckCanUpgrade();
}

void MenuTabNotification::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
    UnsubscribeNews();
    WindowManager::OnOpenWindow().Remove(this);
}

void MenuTabNotification::CheckCanUpgrade() {
    canUpgradeLevel = CanUpgradeSome();
    UpdateNotificationImage();
}

void MenuTabNotification::UpdateNotificationImage() {
    if (auto* dot = notificationImage.get()) dot->SetActive(openNew || canUpgradeLevel);
}

void MenuTabNotification::OnCanUpgradeLevel() {
    // Set without asking CanUpgradeSome; the flag then stands until CheckCanUpgrade next
    // recomputes it.
    canUpgradeLevel = true;
    UpdateNotificationImage();
}

void MenuTabNotification::OnOpenWindow(WindowType type) {
    if (std::find(windows.begin(), windows.end(), type) != windows.end()) CheckCanUpgrade();
}

void MenuTabNotification::OnButtonClick() {
    // Only the news flag is cleared, so the dot stays lit after a click while canUpgradeLevel is
    // true.
    openNew = false;
    UpdateNotificationImage();
}

void MenuTabNotification::OnSomethingNew() {
    openNew = true;
    UpdateNotificationImage();
}

}  // namespace qel
