#pragma once
// The player's characteristic upgrade levels. Callers pay before raising a level; the
// quest chain counts levels and listens to the raises.
#include "engine/Event.h"
#include "progression/data/UpgradeSave.h"

namespace qel {

class UpgradesManager {
public:
    static engine::Event<int>& OnUpgrade();
    // A characteristic without an entry gets level 0 first.
    static int GetLevel(int upgradeType);
    // Without a designer row, or with MaxLevel 0, there is no limit.
    static bool CanUpgradeToNextLevel(int upgradeType);
    static void UpgradeToNextLevel(int upgradeType);
    static void LoadSave();
    static void Save();
};

}  // namespace qel
