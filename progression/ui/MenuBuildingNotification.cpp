#include "progression/ui/MenuBuildingNotification.h"

#include "engine/ui/Selectable.h"
#include "progression/buildings/BuildingNotification.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {

void MenuBuildingNotification::Start() {
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
    auto& opened = BuildingsUpgradeSaveManager::OnOpenNewBuilding();
    opened.Remove(this);
    opened.Add(this, [this](int id) { OnOpenNewBuilding(id); });
    auto& unlocked = BuildingsUpgradeSaveManager::OnUnlockLAbilityIndex();
    unlocked.Remove(this);
    unlocked.Add(this, [this](int id, int index) { OnUnlockLAbilityIndex(id, index); });
    auto& affordable = BuildingNotification::OnCanUpgradeLevel();
    affordable.Remove(this);
    affordable.Add(this, [this] { OnCanUpgradeLevel(); });
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnOpenWindow().Add(this, [this](WindowType type) { OnOpenWindow(type); });
    CheckCanUpgrade();
}

void MenuBuildingNotification::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
    BuildingsUpgradeSaveManager::OnOpenNewBuilding().Remove(this);
    BuildingsUpgradeSaveManager::OnUnlockLAbilityIndex().Remove(this);
    BuildingNotification::OnCanUpgradeLevel().Remove(this);
    WindowManager::OnOpenWindow().Remove(this);
}

void MenuBuildingNotification::CheckCanUpgrade() {
    canUpgradeLevel = BuildingNotification::CanUpgradeSomeBuilding();
    UpdateNotificationImage();
}

void MenuBuildingNotification::UpdateNotificationImage() {
    if (auto* dot = notificationImage.get()) dot->SetActive(openNew || canUpgradeLevel);
}

void MenuBuildingNotification::OnCanUpgradeLevel() {
    canUpgradeLevel = true;
    UpdateNotificationImage();
}

void MenuBuildingNotification::OnOpenWindow(WindowType type) {
    if (std::find(windows.begin(), windows.end(), type) != windows.end()) CheckCanUpgrade();
}

void MenuBuildingNotification::OnButtonClick() {
    openNew = false;
    UpdateNotificationImage();
}

void MenuBuildingNotification::OnOpenNewBuilding(int /*buildingId*/) {
    openNew = true;
    UpdateNotificationImage();
}

void MenuBuildingNotification::OnUnlockLAbilityIndex(int /*buildingId*/, int /*abilityIndex*/) {
    openNew = true;
    UpdateNotificationImage();
}

}  // namespace qel
