#pragma once
// The upgrade table as the upgrade levels read it: value, price and limit of each
// characteristic by level. Without a table every characteristic is worth 0, costs nothing
// and has no limit.
#include "core/data/CostRecords.h"
#include "core/data/ManagerRecords.h"

#include <memory>
#include <optional>
#include <vector>

namespace qel {

class UpgradeValues {
public:
    // Fetches the table once.
    UpgradeValues();

    std::optional<CostData> GetCost(int upgradeType, int level) const;
    float GetValue(int upgradeType, int level) const;
    // 0 (no limit) without a row.
    int GetMaxLevel(int upgradeType) const;
    std::vector<int> GetAllCharacteristicsIds() const;

    const PlayerUpgradeManageData* data() const { return data_.get(); }

private:
    std::shared_ptr<const PlayerUpgradeManageData> data_;
};

}  // namespace qel
