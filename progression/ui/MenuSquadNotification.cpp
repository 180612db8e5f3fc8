/*
 * Feeds the squad tab's dot from two events, a newly opened unit and an added item, both of which
 * end in OnSomethingNew whatever their ids. Affordability has no event here, so it is only as
 * fresh as the base class's last recomputation.
 */
#include "progression/ui/MenuSquadNotification.h"

#include "inventory/InventoryManager.h"
#include "progression/UnitUpgradeManager.h"

#include <algorithm>

namespace qel {

MenuSquadNotification::MenuSquadNotification()
    : MenuTabNotification({WindowType::BattleWindow, WindowType::SquadWindow}) {}

void MenuSquadNotification::SubscribeNews() {
    auto& opened = UnitUpgradeManager::OnOpenUnit();
    opened.Remove(this);
    opened.Add(this, [this](int id) { OnOpenUnit(id); });
    auto& added = InventoryManager::OnAdd();
    added.Remove(this);
    added.Add(this, [this](int uniqueId, int itemId) { OnAdd(uniqueId, itemId); });
}

void MenuSquadNotification::UnsubscribeNews() {
    UnitUpgradeManager::OnOpenUnit().Remove(this);
    InventoryManager::OnAdd().Remove(this);
}

bool MenuSquadNotification::CanUpgradeSome() const {
    const auto units = UnitUpgradeManager::GetAllUnits();
    // Stops at the first unit that can be upgraded; an empty list gives false.
    return std::any_of(units.begin(), units.end(), [](int id) { return UnitUpgradeManager::CanUpgrade(id); });
}

void MenuSquadNotification::OnOpenUnit(int) { OnSomethingNew(); }

void MenuSquadNotification::OnAdd(int, int) { OnSomethingNew(); }

}  // namespace qel
