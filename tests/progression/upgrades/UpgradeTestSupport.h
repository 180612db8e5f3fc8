#pragma once
// A fresh game whose data holds one characteristic upgrade table, written from JSON rows.
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <memory>
#include <string>

namespace qel::test {

class UpgradeTableTest : public Fresh {
protected:
    static constexpr int kPaid = 429;

    // rows: the JSON of the CharacteristicsData list's entries; rule: the shared extra rule.
    void WriteTable(const std::string& rows, const std::string& rule = "{}", const std::string& extra = "") {
        assets_ = std::make_unique<TempAssets>();
        assets_->Write("Data/Entities/Managers/Upgrades.json",
                       ManagerJson(R"({"type":"PlayerUpgradeManageData",)" + extra + R"("CharacteristicsData":[)" +
                                   rows + R"(],"additionalResourceData":)" + rule + "}"));
    }
    TempAssets& assets() { return *assets_; }

    // One row paying kPaid: value and cost per level, limit.
    static std::string Row(int id, float value, int cost, int maxLevel = 0, const std::string& more = "") {
        return R"({"CharacteristicID":)" + std::to_string(id) + R"(,"ResourceType":)" + std::to_string(kPaid) +
               R"(,"DefaultValueByLevel":)" + std::to_string(value) + R"(,"DefaultCostByLevel":)" +
               std::to_string(cost) + R"(,"MaxLevel":)" + std::to_string(maxLevel) + more + "}";
    }

    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
    }

private:
    std::unique_ptr<TempAssets> assets_;
};

}  // namespace qel::test
