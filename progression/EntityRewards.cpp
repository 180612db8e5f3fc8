/*
 * Looks up the entity's type and passes the grant on to the unit, wallet or inventory manager;
 * each count matters only to its own type, and a unit uses neither of them.
 */
#include "progression/EntityRewards.h"

#include "core/data/EntitiesDataManager.h"
#include "core/wallet/Stock.h"
#include "inventory/InventoryManager.h"
#include "progression/UnitUpgradeManager.h"

namespace qel {

void EntityRewards::Grant(int id, int resourceCount, int equipmentItems) {
    switch (EntitiesDataManager::GetEntityType(id)) {
        case EntityType::Personage: UnitUpgradeManager::OpenUnit(id); break;
        case EntityType::Resource: Stock::Add(id, resourceCount, AnalResType::None); break;
        case EntityType::Equipment:
            for (int i = 0; i < equipmentItems; ++i) InventoryManager::Add(id, 0);
            break;
        default: break;
    }
}

}  // namespace qel
