/*
 * Turns the upgrade table into the value and price of one level. The row overload of GetData sums
 * per-level rates over the bands the level has passed through; the table overload finds the row,
 * applies the table-wide multipliers and appends the extra resource from AdditionalCost. These
 * functions keep no state and work on the table handed to them, while Check fetches the loaded
 * table itself and tests the ids in it.
 */
#include "progression/upgrades/PlayerUpgradeData.h"

#include "core/costs/CostExtensions.h"
#include "core/data/EntitiesDataManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qel {

PlayerUpgradeData::RowRates PlayerUpgradeData::GetData(const PlayerUpgradeValueData& row, int level) {
    RowRates r;
    const auto& overrides = row.Overrides;
    if (overrides.empty()) {
        r.value = row.DefaultValueByLevel * static_cast<float>(level);
        r.cost = row.DefaultCostByLevel * level;
    } else {
        // Levels up to the first override use the default rates, and each override then covers the
        // levels from its FromLevel to the next one's. This needs overrides sorted by FromLevel.
        // With a default cost of 10 and overrides of 20 from level 5 and 30 from level 10, level 7
        // costs 5 * 10 + 2 * 20 = 90.
        const int base = std::min(level, overrides.front().FromLevel);
        r.value = row.DefaultValueByLevel * static_cast<float>(base);
        r.cost = row.DefaultCostByLevel * base;
        for (std::size_t i = 0; i < overrides.size() && overrides[i].FromLevel <= level; ++i) {
            const auto& o = overrides[i];
            // The last band has no successor and ends at MaxLevel instead, where 0 means no limit.
            // In the same example with MaxLevel 12, level 15 counts only two levels at 30: 50 +
            // 100 + 60 = 210.
            int end = level;
            if (i + 1 < overrides.size())
                end = std::min(level, overrides[i + 1].FromLevel);
            else if (row.MaxLevel != 0)
                end = std::min(level, row.MaxLevel);
            const int span = end - o.FromLevel;
            r.value += static_cast<float>(span) * o.ValueByLevel;
            r.cost += span * o.CostByLevel;
        }
    }
    if (row.CustomMultiplier) {
        // The price is rounded up to a whole count, so 25 at 1.5 becomes 38; the value stays
        // fractional.
        r.cost = static_cast<int>(std::ceil(row.CostMultiplier * static_cast<float>(r.cost)));
        r.value *= row.BoostMultiplier;
    }
    return r;
}

const PlayerUpgradeValueData* PlayerUpgradeData::FindRow(const PlayerUpgradeManageData& data, int characteristicId) {
    for (const auto& row : data.CharacteristicsData)
        if (row.CharacteristicID == characteristicId) return &row;
    return nullptr;
}

PlayerUpgradeValueData PlayerUpgradeData::GetDataComponent(const PlayerUpgradeManageData& data,
                                                           int characteristicId) {
    const auto* row = FindRow(data, characteristicId);
    return row ? *row : PlayerUpgradeValueData{};
}

std::vector<int> PlayerUpgradeData::GetAllCharacteristicsIds(const PlayerUpgradeManageData& data) {
    std::vector<int> ids;
    ids.reserve(data.CharacteristicsData.size());
    for (const auto& row : data.CharacteristicsData) ids.push_back(row.CharacteristicID);
    return ids;
}

std::optional<Cost> PlayerUpgradeData::AdditionalCost(const PlayerUpgradeAdditionalResourceData& rule, int level) {
    const int period = rule.EveryLevelPeriodCostAdditional;
    const auto& tiers = rule.NeedResourceOnlevel;
    // Without a period or a tier the rule has nothing to charge (its arithmetic would divide by zero or read past the list).
    if (period <= 0 || tiers.empty()) return std::nullopt;
    // Due levels are multiples of the period, not counted from the start level: with period 5 and
    // start 7 the first one is 10.
    if (level < rule.StartFromLevel || level % period != 0) return std::nullopt;
    std::size_t tier = 0;
    // Picks the last tier whose x the level has reached, which needs tiers sorted by x; below the
    // first x, tier 0 still applies.
    for (std::size_t i = 0; i < tiers.size() && tiers[i].x <= level; ++i) tier = i;
    int steps = level - tiers[tier].x;
    // In the first tier the count starts at StartFromLevel. With tier x 0, start 5, period 5,
    // multiplier 2 and default count 3, level 15 has 10 steps, so 2 periods and a count of 2 * 2 +
    // 3 = 7.
    if (tier == 0) steps -= rule.StartFromLevel;
    // A level just past the start can give negative steps; the clamp leaves it at the default
    // count.
    steps = std::max(steps, 0);
    const double periods = std::ceil(static_cast<double>(steps) / period);
    const int count = static_cast<int>(
        std::ceil(static_cast<float>(periods) * rule.CostMultiplierPerPeriodInTier + static_cast<float>(rule.DefaultCostCount)));
    return Cost(tiers[tier].y, count);
}

PlayerUpgradeData::LevelData PlayerUpgradeData::GetData(const PlayerUpgradeManageData& data, int characteristicId,
                                                        int level) {
    LevelData out;
    const auto* row = FindRow(data, characteristicId);
    if (!row) return out;
    const auto rates = GetData(*row, level);
    CostData cost;
    // The main price goes in before the extra one, because the window reads the first entry as the
    // main price. This rounds up a second time: a cost of 3 with row and table multipliers of 1.5
    // goes to 5, then to 8.
    CostExtensions::AddCount(cost, row->ResourceType,
                             static_cast<int>(std::ceil(data.AllCostMultiplier * static_cast<float>(rates.cost))));
    // A row's own rule replaces the shared one as a whole; the two are not merged. The extra count
    // is not scaled by AllCostMultiplier.
    const auto& rule = row->OverrideAdditionalResourceData ? *row->OverrideAdditionalResourceData
                                                           : data.additionalResourceData;
    if (auto extra = AdditionalCost(rule, level)) CostExtensions::AddCount(cost, extra->ResourceType, extra->Count);
    out.value = data.AllBoostMultiplier * rates.value;
    out.cost = std::move(cost);
    return out;
}

int PlayerUpgradeData::Check(std::ostream& out) {
    auto data = EntitiesDataManager::GetManagerData<PlayerUpgradeManageData>();
    if (!data) return 0;
    int problems = 0;
    auto expect = [&](int id, EntityType type, const std::string& what) {
        if (EntitiesDataManager::GetEntityType(id) == type) return;
        out << "PlayerUpgradeManageData: " << what << " " << id << " is not a " << (type == EntityType::Resource ? "resource" : "characteristic") << " entity\n";
        ++problems;
    };
    auto tiers = [&](const PlayerUpgradeAdditionalResourceData& rule, const std::string& where) {
        for (const auto& tier : rule.NeedResourceOnlevel) expect(tier.y, EntityType::Resource, where + " tier resource");
    };
    for (const auto& row : data->CharacteristicsData) {
        const std::string where = "row " + std::to_string(row.CharacteristicID);
        expect(row.CharacteristicID, EntityType::Characteristic, "characteristic");
        // Resource 0 is accepted here as no main resource, but a tier's resource gets no such
        // exception.
        if (row.ResourceType != 0) expect(row.ResourceType, EntityType::Resource, where + " resource");
        if (row.OverrideAdditionalResourceData) tiers(*row.OverrideAdditionalResourceData, where);
    }
    tiers(data->additionalResourceData, "shared rule");
    return problems;
}

}  // namespace qel
