/*
 * Answers questions about units and changes them on top of UnitUpgradeSaveManager, which holds the
 * records; the state kept here is just the two events. Prices, stat bonuses and the ability unlock
 * are worked out from the saved level on each call, so nothing has to be refreshed after an
 * upgrade. Opening and upgrading change the store first and raise their event last, so handlers
 * read the new state.
 */
#include "progression/UnitUpgradeManager.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/UnitUpgradeSaveManager.h"

namespace qel {
namespace {
struct UnitUpgradeState {
    engine::Event<int> onOpenUnit;
    engine::Event<int, int> onUnitUpgrade;
};
UnitUpgradeState& S() { return engine::Global<UnitUpgradeState>(); }
}  // namespace

engine::Event<int>& UnitUpgradeManager::OnOpenUnit() { return S().onOpenUnit; }
engine::Event<int, int>& UnitUpgradeManager::OnUnitUpgrade() { return S().onUnitUpgrade; }

void UnitUpgradeManager::OpenUnit(int id) {
    if (UnitUpgradeSaveManager::Contains(id)) {
        engine::Log::Error("[UnitUpgradeSaveManager] => OpenUnit. save already has this unit id: {0}", id);
        return;
    }
    UnitUpgradeSaveManager::OpenUnit(id);
    S().onOpenUnit.Invoke(id);
}

bool UnitUpgradeManager::IsOpen(int id) { return UnitUpgradeSaveManager::Contains(id); }

std::vector<int> UnitUpgradeManager::GetAllUnits() {
    std::vector<int> ids;
    const auto& units = UnitUpgradeSaveManager::GetSave();
    ids.reserve(units.size());
    for (const auto& e : units) ids.push_back(e.Key);
    return ids;
}

int UnitUpgradeManager::GetLevel(int id) { return UnitUpgradeSaveManager::GetSave(id); }

std::vector<Cost> UnitUpgradeManager::GetCost(int id) {
    int resource = EntitiesDataManager::GetComponent<PersonageComponentData>(id).ResourceId;
    // Integer division raises the price by one every five levels: levels 0 to 4 cost 5, level 5
    // costs 6 and level 12 costs 12 / 5 + 5 = 7.
    return {Cost(resource, GetLevel(id) / 5 + 5)};
}

bool UnitUpgradeManager::CanUpgrade(int id) { return Stock::IsEnough(GetCost(id)); }

void UnitUpgradeManager::UpgradeLevel(int id) {
    // The price of the level being left: what the unit window showed and checked.
    auto price = GetCost(id);
    // GetCost reads the live level, so asking after this raise would charge 6 instead of 5 for
    // going from level 4 to 5.
    UnitUpgradeSaveManager::UpgradeLevel(id);
    Stock::Take(price, AnalResType::None, "", true);
    S().onUnitUpgrade.Invoke(id, UnitUpgradeSaveManager::GetSave(id));
}

UnitUpgradeManager::MainCharacteristics UnitUpgradeManager::GetMainCharacteristicValues(int id) {
    int level = GetLevel(id);
    return {DefaultStat + HpByLevel * level, DefaultStat + PowerByLevel * level};
}

bool UnitUpgradeManager::IsOpenSpecialAbility(int id) { return GetLevel(id) >= SpecialAbilityUnlockAtLevel; }

}  // namespace qel
