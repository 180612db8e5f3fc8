/*
 * Connects building events to the dot logic in the base class. A new building or an unlocked
 * ability slot goes to OnSomethingNew, whose flag lasts until a click, while affordability sets a
 * separate flag that a click leaves alone. The ids passed along are dropped, since one dot stands
 * for all buildings together.
 */
#include "progression/ui/MenuBuildingNotification.h"

#include "progression/buildings/BuildingNotification.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"

namespace qel {

MenuBuildingNotification::MenuBuildingNotification()
    : MenuTabNotification({WindowType::BattleWindow, WindowType::BuildingsWindow}) {}

void MenuBuildingNotification::SubscribeNews() {
    auto& opened = BuildingsUpgradeSaveManager::OnOpenNewBuilding();
    // Removing this owner before each Add keeps a single handler per event if the method runs
    // again.
    opened.Remove(this);
    opened.Add(this, [this](int id) { OnOpenNewBuilding(id); });
    auto& unlocked = BuildingsUpgradeSaveManager::OnUnlockLAbilityIndex();
    unlocked.Remove(this);
    unlocked.Add(this, [this](int id, int index) { OnUnlockLAbilityIndex(id, index); });
    auto& affordable = BuildingNotification::OnCanUpgradeLevel();
    affordable.Remove(this);
    affordable.Add(this, [this] { OnCanUpgradeLevel(); });
}

void MenuBuildingNotification::UnsubscribeNews() {
    BuildingsUpgradeSaveManager::OnOpenNewBuilding().Remove(this);
    BuildingsUpgradeSaveManager::OnUnlockLAbilityIndex().Remove(this);
    BuildingNotification::OnCanUpgradeLevel().Remove(this);
}

bool MenuBuildingNotification::CanUpgradeSome() const { return BuildingNotification::CanUpgradeSomeBuilding(); }

void MenuBuildingNotification::OnOpenNewBuilding(int /*buildingId*/) { OnSomethingNew(); }

void MenuBuildingNotification::OnUnlockLAbilityIndex(int /*buildingId*/, int /*abilityIndex*/) { OnSomethingNew(); }

}  // namespace qel
