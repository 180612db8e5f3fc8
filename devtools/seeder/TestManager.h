#pragma once
// The test progress seeder: on the first launch after a wipe, when TestManagerData is
// enabled, plays the player through the preset's won battles (each with its normal victory,
// rank, match and reward chest effects), then opens the preset's units, raises its
// characteristic upgrades and grants its resources. Its effects are saved like any progress.
#include "core/data/ComponentRecords.h"

namespace qel::devtools {

class TestManager {
public:
    // Once at load, after the save-version check: hooks the preset's load to the world's
    // set-up on a first launch with the seeder enabled.
    static void Initialization();
    // The first world set-up of the run: the preset, then the replay, the units, the
    // upgrades and the resources.
    static void OnWorldLoaded();
    static void UnlockLevelsRewards();
    static void OpenPersonages();
    static void PlayerUpgrades();

    // The preset in use; OnWorldLoaded fills it from the data.
    static TestSaveSettings& settings();
};

}  // namespace qel::devtools
