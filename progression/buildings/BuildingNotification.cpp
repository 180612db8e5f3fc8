/*
 * Works out from slot levels, maximum levels, prices and the wallet whether an upgrade is
 * affordable, and raises a notice when a wallet change leaves one within reach. The checks nest:
 * the question about some building goes through the unlocked buildings, and each building goes
 * through its slots. Set-up hooks the building and window events, and the window handlers in turn
 * hook and unhook the wallet handler. Cleanup takes these hooks off again.
 */
#include "progression/buildings/BuildingNotification.h"

#include "core/wallet/Stock.h"
#include "engine/Statics.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct NotificationState {
    bool initialized = false;
    engine::Event<> onCanUpgradeLevel;
    engine::Event<int> onCanUpgradeLevelBuilding;
};
NotificationState& S() { return engine::Global<NotificationState>(); }

// Both SetUp and OnOpenWindow can get here. Removing first keeps a single registration, as a
// second one would raise the notice twice per wallet change.
void HookStock() {
    Stock::OnUpdateStock().Remove(&BuildingNotification::OnUpdateStock);
    Stock::OnUpdateStock().Add(&BuildingNotification::OnUpdateStock);
}
void UnhookStock() { Stock::OnUpdateStock().Remove(&BuildingNotification::OnUpdateStock); }

// Called at the start of the event getters and the three checks, so whichever is used first does
// the hooking and later calls return at the flag.
void SetUp() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
    auto& opened = BuildingsUpgradeSaveManager::OnOpenNewBuilding();
    opened.Remove(&BuildingNotification::OnOpenNewBuilding);
    opened.Add(&BuildingNotification::OnOpenNewBuilding);
    auto& changed = BuildingsUpgradeSaveManager::OnChangeLevel();
    changed.Remove(&BuildingNotification::OnChangeLevel);
    changed.Add(&BuildingNotification::OnChangeLevel);
    WindowManager::OnOpenWindow().Remove(&BuildingNotification::OnOpenWindow);
    WindowManager::OnOpenWindow().Add(&BuildingNotification::OnOpenWindow);
    WindowManager::OnCloseWindow().Remove(&BuildingNotification::OnCloseWindow);
    WindowManager::OnCloseWindow().Add(&BuildingNotification::OnCloseWindow);
    // A first use while the battle window already shows must not miss its wallet changes.
    if (WindowManager::IsWindowOpen(WindowType::BattleWindow)) HookStock();
}
}  // namespace

engine::Event<>& BuildingNotification::OnCanUpgradeLevel() {
    SetUp();
    return S().onCanUpgradeLevel;
}

engine::Event<int>& BuildingNotification::OnCanUpgradeLevelBuilding() {
    SetUp();
    return S().onCanUpgradeLevelBuilding;
}

bool BuildingNotification::CanUpgradeSomeBuilding() {
    SetUp();
    for (int id : BuildingsUpgradeSaveManager::GetUnlockedBuildings())
        if (CanUpgradeBuilding(id)) return true;
    return false;
}

bool BuildingNotification::CanUpgradeBuilding(int buildingId) {
    SetUp();
    // The same number of slots is tried for each building. An index without an ability has a
    // maximum level of 0 and is refused, so shorter ability lists need no special case.
    for (int i = 0; i < MaxAbilityCount; ++i)
        if (CanUpgradeBuildingAbility(buildingId, i)) return true;
    return false;
}

bool BuildingNotification::CanUpgradeBuildingAbility(int buildingId, int abilityIndex) {
    SetUp();
    const int level = BuildingsUpgradeSaveManager::GetLevel(buildingId, abilityIndex);
    // Level 0 is a locked slot. With a maximum of 5, levels 1 to 4 go on to the wallet check and
    // level 5 stops here.
    if (level <= 0 || level >= BuildingsUpgradeSaveManager::GetMaxLevel(buildingId, abilityIndex)) return false;
    return Stock::IsEnough(BuildingsUpgradeSaveManager::GetCost(buildingId, abilityIndex));
}

void BuildingNotification::OnOpenWindow(WindowType type) {
    if (type == WindowType::BattleWindow) HookStock();
}

void BuildingNotification::OnCloseWindow(WindowType type) {
    if (type == WindowType::BattleWindow) UnhookStock();
}

void BuildingNotification::OnUpdateStock() {
    // Raised on each wallet change that leaves an upgrade affordable, not just when the answer
    // turns from no to yes, so listeners must cope with repeats.
    if (CanUpgradeSomeBuilding()) S().onCanUpgradeLevel.Invoke();
}

void BuildingNotification::OnChangeLevel(int /*buildingId*/) {}

void BuildingNotification::OnOpenNewBuilding(int /*buildingId*/) {}

void BuildingNotification::Cleanup() {
    BuildingsUpgradeSaveManager::OnOpenNewBuilding().Remove(&BuildingNotification::OnOpenNewBuilding);
    BuildingsUpgradeSaveManager::OnChangeLevel().Remove(&BuildingNotification::OnChangeLevel);
    WindowManager::OnOpenWindow().Remove(&BuildingNotification::OnOpenWindow);
    WindowManager::OnCloseWindow().Remove(&BuildingNotification::OnCloseWindow);
    // Without its window handlers nothing would ever unhook the wallet handler.
    UnhookStock();
    S().initialized = false;
}

// Asks the event itself instead of keeping a flag, so the answer cannot drift from the real
// registration. It does not call SetUp, so asking hooks nothing.
bool BuildingNotification::IsWatchingStock() { return Stock::OnUpdateStock().Contains(&BuildingNotification::OnUpdateStock); }

}  // namespace qel
