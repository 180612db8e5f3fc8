#pragma once
// Where an item's rarity unlocks and weapon characteristics are kept: the entity named by
// its main-data component when it has one, else the item's own entity (none for none).
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"

namespace qel {

class EquipmentInfoSource {
public:
    static EntityPtr Entity(int itemId) {
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
        if (entity && EntityDataExtension::HasComponent<EquipmentInfoMainDataComponent>(entity))
            return EntitiesDataManager::GetEntityIgnoreMissing(
                EntityDataExtension::GetComponent<EquipmentInfoMainDataComponent>(entity).MainId);
        return entity;
    }
};

}  // namespace qel
