#pragma once
// Merging three items into one. So far only the result record and the event the core services use.
#include "core/data/CostRecords.h"
#include "engine/Event.h"

#include <vector>

namespace qel {

struct MergedData {
    int NewItemId = 0;
    int NewItemLevel = 0;
    int NewUniqueId = 0;
    std::vector<int> MergedUniqueId;
    CostData RefaundCostData;
};

class MergeManager {
public:
    // (unitId, result), after a merge added its new item to the inventory.
    static engine::Event<int, const MergedData&>& OnMergedOneItemDataUnit();
};

}  // namespace qel
