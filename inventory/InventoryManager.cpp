#include "inventory/InventoryManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "inventory/UnitInventoryEquipmentManager.h"

#include <memory>

namespace qel {
namespace {
struct InventoryState {
    InventorySave save;
    std::vector<int> newInventoryItems;
    std::shared_ptr<const EquipmentRarityDataManager> rarityData;
    engine::Event<int, int> onAdd, onUpdateItem;
};
InventoryState& S() { return engine::Global<InventoryState>(); }
const int kSaveTag = 0;
}  // namespace

engine::Event<int, int>& InventoryManager::OnAdd() { return S().onAdd; }
engine::Event<int, int>& InventoryManager::OnUpdateItem() { return S().onUpdateItem; }
const InventorySave& InventoryManager::save() { return S().save; }

void InventoryManager::Initialization() {
    auto& s = S();
    s.newInventoryItems.clear();
    s.rarityData = EntitiesDataManager::GetManagerData<EquipmentRarityDataManager>();
    s.save = SaveLoadDataManager::Load<InventorySave>(kSaveKey);
    UnitInventoryEquipmentManager::Init();
    ApplicationLoader::SaveEvent().Remove(&kSaveTag);
    ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { Save(); });
    // The window manager's window-closed notice (clearing the new-item marks) is hooked here
    // once the inventory window exists.
}

void InventoryManager::Save() { SaveLoadDataManager::Save(kSaveKey, S().save); }

int InventoryManager::GetInventoryItemLevel(int uniqueId) {
    auto& items = S().save.InventoryItems;
    auto it = items.find(uniqueId);
    if (it == items.end()) {
        engine::Log::Error("InventoryManager.GetInventoryItemLevel => save.InventoryItems not contains uniqueId: {} ",
                           uniqueId);
        return 0;
    }
    return it->second.Level;
}

}  // namespace qel
