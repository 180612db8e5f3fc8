#pragma once
// The player's characteristic upgrade levels, saved as "UpgradeSave". Callers pay before
// raising a level; the quest chain counts levels and listens to the raises.
#include "core/data/CostRecords.h"
#include "engine/Event.h"
#include "progression/data/UpgradeSave.h"

#include <optional>
#include <vector>

namespace qel {

class UpgradeValues;

class UpgradesManager {
public:
    // Characteristic id, after its level rose.
    static engine::Event<int>& OnUpgrade();
    // A characteristic without an entry gets level 0 first.
    static int GetLevel(int upgradeType);
    // Without a designer row, or with MaxLevel 0, there is no limit.
    static bool CanUpgradeToNextLevel(int upgradeType);
    // Takes no payment.
    static void UpgradeToNextLevel(int upgradeType);
    // The price of the next level; none without a row.
    static std::optional<CostData> GetCost(int upgradeType);
    static float GetValueByLevel(int upgradeType, int level);
    // The bonus the characteristic has reached.
    static float GetCurrentValue(int upgradeType);
    static std::vector<int> GetAllCharacteristicsIds();
    static const UpgradeValues& Values();

    static void LoadSave();
    static void Save();
    static const UpgradeSave& GetSave();
};

}  // namespace qel
