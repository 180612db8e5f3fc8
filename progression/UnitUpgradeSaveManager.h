#pragma once
// Store of the open units and their levels. Sets itself up on first use: loads the record
// (or the default, unit 168 at level 0) and hands it to the save store on every save event.
// Callers are UnitUpgradeManager, which does the checks and raises the events.
#include "core/data/DataTypes.h"

namespace qel {

class UnitUpgradeSaveManager {
public:
    static constexpr int kFirstUnitId = 168;

    static void Init();
    static void LoadSave();
    // The record of a first start; it becomes the live record at once.
    static const OrderedMap<int, int>& CreateDefaultSave();
    static void Save();

    // The live map, unit id -> level, in opening order.
    static const OrderedMap<int, int>& GetSave();
    // The level of an open unit; 0, with an error log, for one that is not open.
    static int GetSave(int id);
    static bool Contains(int id);
    // Adds the id at level 0; no checks, no events.
    static void OpenUnit(int id);
    // Adds the id at level 0 when it is missing, then raises its level by one.
    static void UpgradeLevel(int id);
};

}  // namespace qel
