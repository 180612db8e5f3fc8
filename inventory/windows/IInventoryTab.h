#pragma once
// A bag list the bag tabs filter.
#include "core/data/ComponentRecords.h"

namespace qel {

class IInventoryTab {
public:
    virtual ~IInventoryTab() = default;
    virtual void UpdateItems(EquipmentType equipmentType, bool allItems) = 0;
};

}  // namespace qel
