#pragma once
// Value and price of a characteristic's upgrade level, read from the designer's upgrade
// table: piecewise rates per row, and an extra resource due every few levels by tier.
#include "core/data/CostRecords.h"
#include "core/data/ManagerRecords.h"

#include <optional>
#include <ostream>
#include <vector>

namespace qel {

class PlayerUpgradeData {
public:
    struct RowRates {
        float value = 0;
        int cost = 0;
    };
    struct LevelData {
        float value = 0;
        std::optional<CostData> cost;  // none for a characteristic without a row
    };

    // The bonus accumulated up to `level` and the price of reaching it, by the row's own rates.
    static RowRates GetData(const PlayerUpgradeValueData& row, int level);
    // Value and price list of `level`; a characteristic without a row is worth 0 and costs nothing.
    static LevelData GetData(const PlayerUpgradeManageData& data, int characteristicId, int level);
    // The first row of that characteristic, or an all-zero row.
    static PlayerUpgradeValueData GetDataComponent(const PlayerUpgradeManageData& data, int characteristicId);
    static const PlayerUpgradeValueData* FindRow(const PlayerUpgradeManageData& data, int characteristicId);
    // Row order is window order.
    static std::vector<int> GetAllCharacteristicsIds(const PlayerUpgradeManageData& data);

    // The extra resource `rule` adds at `level`: the tier's resource and its count, or none
    // off-period, below the start level, with no period or with no tier.
    static std::optional<Cost> AdditionalCost(const PlayerUpgradeAdditionalResourceData& rule, int level);

    // The asset check: every row names a characteristic entity and pays resource entities,
    // and every tier's resource is one. Reports each problem; answers their number.
    static int Check(std::ostream& out);
};

}  // namespace qel
