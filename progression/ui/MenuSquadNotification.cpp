#include "progression/ui/MenuSquadNotification.h"

#include "engine/ui/Selectable.h"
#include "inventory/InventoryManager.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {

void MenuSquadNotification::Start() {
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
    auto& opened = UnitUpgradeManager::OnOpenUnit();
    opened.Remove(this);
    opened.Add(this, [this](int id) { OnOpenUnit(id); });
    auto& added = InventoryManager::OnAdd();
    added.Remove(this);
    added.Add(this, [this](int uniqueId, int itemId) { OnAdd(uniqueId, itemId); });
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnOpenWindow().Add(this, [this](WindowType type) { OnOpenWindow(type); });
    CheckCanUpgrade();
}

void MenuSquadNotification::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
    UnitUpgradeManager::OnOpenUnit().Remove(this);
    InventoryManager::OnAdd().Remove(this);
    WindowManager::OnOpenWindow().Remove(this);
}

void MenuSquadNotification::CheckCanUpgrade() {
    const auto units = UnitUpgradeManager::GetAllUnits();
    canUpgradeLevel = std::any_of(units.begin(), units.end(), [](int id) { return UnitUpgradeManager::CanUpgrade(id); });
    UpdateNotificationImage();
}

void MenuSquadNotification::UpdateNotificationImage() {
    if (auto* dot = notificationImage.get()) dot->SetActive(openNew || canUpgradeLevel);
}

void MenuSquadNotification::OnCanUpgradeLevel() {
    canUpgradeLevel = true;
    UpdateNotificationImage();
}

void MenuSquadNotification::OnOpenWindow(WindowType type) {
    if (std::find(windows.begin(), windows.end(), type) != windows.end()) CheckCanUpgrade();
}

void MenuSquadNotification::OnButtonClick() {
    openNew = false;
    UpdateNotificationImage();
}

void MenuSquadNotification::OnOpenUnit(int) {
    openNew = true;
    UpdateNotificationImage();
}

void MenuSquadNotification::OnAdd(int, int) {
    openNew = true;
    UpdateNotificationImage();
}

}  // namespace qel
