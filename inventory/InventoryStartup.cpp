#include "inventory/InventoryStartup.h"

#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"

namespace qel {

void StartInventoryServices() {
    InventoryManager::Initialization();
    InventoryEquipmentManager::Init();  // its windows expect the record loaded
}

}  // namespace qel
