#include "progression/UpgradesManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct UpgradesState {
    bool initialized = false;
    UpgradeSave save;
    engine::Event<int> onUpgrade;
};
UpgradesState& S() {
    auto& s = engine::Global<UpgradesState>();
    if (!s.initialized) {
        s.initialized = true;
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
    auto data = EntitiesDataManager::GetManagerData<PlayerUpgradeManageData>();
    if (!data) return true;
    for (const auto& row : data->CharacteristicsData)
        if (row.CharacteristicID == upgradeType) return row.MaxLevel == 0 || level < row.MaxLevel;
    return true;
}

void UpgradesManager::UpgradeToNextLevel(int upgradeType) {
    if (!CanUpgradeToNextLevel(upgradeType)) return;
    S().save.Upgrades[upgradeType] += 1;
    S().onUpgrade.Invoke(upgradeType);
}

void UpgradesManager::LoadSave() {
    engine::Global<UpgradesState>().save = SaveLoadDataManager::Load<UpgradeSave>(UpgradeSave::SAVE_KEY);
}

void UpgradesManager::Save() { SaveLoadDataManager::Save(UpgradeSave::SAVE_KEY, engine::Global<UpgradesState>().save); }

}  // namespace qel
