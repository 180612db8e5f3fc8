/*
 * Keeps a level per characteristic and combines it with the UpgradeValues table, which supplies
 * limits, prices and bonuses. The other public calls reach the shared state through S(), which on
 * first use builds the table, loads the save and hooks the save event, while LoadSave and Save go
 * to the global state directly.
 */
#include "progression/UpgradesManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"
#include "progression/upgrades/UpgradeValues.h"

#include <memory>

namespace qel {
namespace {
struct UpgradesState {
    bool initialized = false;
    UpgradeSave save;
    std::unique_ptr<UpgradeValues> values;
    engine::Event<int> onUpgrade;
};
UpgradesState& S() {
    auto& s = engine::Global<UpgradesState>();
    if (!s.initialized) {
        // Set before loading, so a call that comes back into S() during set-up returns at once
        // instead of starting it again.
        s.initialized = true;
        s.values = std::make_unique<UpgradeValues>();
        UpgradesManager::LoadSave();
        ApplicationLoader::SaveEvent().Remove(&UpgradesManager::Save);
        ApplicationLoader::SaveEvent().Add(&UpgradesManager::Save);
    }
    return s;
}
}  // namespace

engine::Event<int>& UpgradesManager::OnUpgrade() { return S().onUpgrade; }

int UpgradesManager::GetLevel(int upgradeType) { return S().save.Upgrades[upgradeType]; }

bool UpgradesManager::CanUpgradeToNextLevel(int upgradeType) {
    const int level = GetLevel(upgradeType);
    const int maxLevel = S().values->GetMaxLevel(upgradeType);
    // The 0 case needs its own test, since level < 0 would refuse every raise. With a limit of 5,
    // level 4 may rise and level 5 may not.
    return maxLevel == 0 || level < maxLevel;
}

void UpgradesManager::UpgradeToNextLevel(int upgradeType) {
    if (!CanUpgradeToNextLevel(upgradeType)) return;
    S().save.Upgrades[upgradeType] += 1;
    S().onUpgrade.Invoke(upgradeType);
}

std::optional<CostData> UpgradesManager::GetCost(int upgradeType) {
    // The table is asked for the level being bought: at level 2 this is the price of level 3.
    return S().values->GetCost(upgradeType, GetLevel(upgradeType) + 1);
}

float UpgradesManager::GetValueByLevel(int upgradeType, int level) {
    GetLevel(upgradeType);
    return S().values->GetValue(upgradeType, level);
}

float UpgradesManager::GetCurrentValue(int upgradeType) { return GetValueByLevel(upgradeType, GetLevel(upgradeType)); }

std::vector<int> UpgradesManager::GetAllCharacteristicsIds() { return S().values->GetAllCharacteristicsIds(); }

const UpgradeValues& UpgradesManager::Values() { return *S().values; }

void UpgradesManager::LoadSave() {
    engine::Global<UpgradesState>().save = SaveLoadDataManager::Load<UpgradeSave>(UpgradeSave::SAVE_KEY);
}

void UpgradesManager::Save() { SaveLoadDataManager::Save(UpgradeSave::SAVE_KEY, engine::Global<UpgradesState>().save); }

const UpgradeSave& UpgradesManager::GetSave() { return S().save; }

}  // namespace qel
