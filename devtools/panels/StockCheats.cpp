/*
 * The entity's type decides which store changes: the wallet for resources, the item store for
 * equipment. Both calls ask for the type first, so an id that names no entity changes nothing.
 */
#include "devtools/panels/StockCheats.h"

#include "core/data/EntitiesDataManager.h"
#include "core/wallet/Stock.h"
#include "inventory/InventoryManager.h"

namespace qel::devtools {
namespace {
// Id 0 and an id without an entity both give None, which neither Add nor Take acts on.
EntityType TypeOf(int entityId) {
    if (entityId == 0) return EntityType::None;
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(entityId);
    return entity ? entity->Type : EntityType::None;
}
}  // namespace

void StockCheats::Add(int entityId, int count) {
    switch (TypeOf(entityId)) {
        case EntityType::Resource: Stock::Add(entityId, count, AnalResType::None, "", true); break;
        case EntityType::Equipment:
            // A refusal repeats for every further copy, so the first one ends the run.
            for (int i = 0; i < count; ++i)
                if (!InventoryManager::Add(entityId, 0)) break;
            break;
        default: break;
    }
}

void StockCheats::Take(int entityId, int count) {
    if (TypeOf(entityId) == EntityType::Resource) Stock::Take(entityId, count, AnalResType::None, "", true);
}

}  // namespace qel::devtools
