#pragma once
// Whether any slot of any open building can be upgraded now, and a notice to the main menu
// when the wallet changes while the battle window is open (its wallet handler lives only
// then). Sets itself up on first use.
#include "engine/Event.h"
#include "ui/windows/WindowType.h"

namespace qel {

class BuildingNotification {
public:
    static constexpr int MaxAbilityCount = 3;

    // An upgrade became affordable after a wallet change.
    static engine::Event<>& OnCanUpgradeLevel();
    // (buildingId); nothing raises it yet.
    static engine::Event<int>& OnCanUpgradeLevelBuilding();

    static bool CanUpgradeSomeBuilding();
    static bool CanUpgradeBuilding(int buildingId);
    // The slot is unlocked, below its maximum, and the wallet holds its price.
    static bool CanUpgradeBuildingAbility(int buildingId, int abilityIndex);

    static void OnOpenWindow(WindowType type);
    static void OnCloseWindow(WindowType type);
    static void OnUpdateStock();
    static void OnChangeLevel(int buildingId);
    static void OnOpenNewBuilding(int buildingId);
    // Removes the class's handlers; the next use sets it up again.
    static void Cleanup();

    // Whether the wallet handler is hooked (for the menu and its tests).
    static bool IsWatchingStock();
};

}  // namespace qel
