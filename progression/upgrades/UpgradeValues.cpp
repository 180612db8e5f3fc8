/*
 * Answers level queries from the upgrade table fetched at construction, handing the arithmetic to
 * PlayerUpgradeData and falling back to empty or zero results when there is no table.
 */
#include "progression/upgrades/UpgradeValues.h"

#include "core/data/EntitiesDataManager.h"
#include "progression/upgrades/PlayerUpgradeData.h"

namespace qel {

UpgradeValues::UpgradeValues() : data_(EntitiesDataManager::GetManagerData<PlayerUpgradeManageData>()) {}

std::optional<CostData> UpgradeValues::GetCost(int upgradeType, int level) const {
    if (!data_) return std::nullopt;
    // Value and price are computed together, so GetCost and GetValue each run the whole
    // calculation and keep one half.
    return PlayerUpgradeData::GetData(*data_, upgradeType, level).cost;
}

float UpgradeValues::GetValue(int upgradeType, int level) const {
    if (!data_) return 0;
    return PlayerUpgradeData::GetData(*data_, upgradeType, level).value;
}

int UpgradeValues::GetMaxLevel(int upgradeType) const {
    if (!data_) return 0;
    const auto* row = PlayerUpgradeData::FindRow(*data_, upgradeType);
    // A row's own MaxLevel may also be 0, which reads as no limit just like a missing row.
    return row ? row->MaxLevel : 0;
}

std::vector<int> UpgradeValues::GetAllCharacteristicsIds() const {
    if (!data_) return {};
    return PlayerUpgradeData::GetAllCharacteristicsIds(*data_);
}

}  // namespace qel
