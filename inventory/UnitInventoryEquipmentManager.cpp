#include "inventory/UnitInventoryEquipmentManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct EquipmentState {
    UnitInventoryEquipmentSave save;
    engine::Event<int, int, int> onEquiped, onDequiped;
};
EquipmentState& S() { return engine::Global<EquipmentState>(); }
const int kSaveTag = 0;
}  // namespace

engine::Event<int, int, int>& UnitInventoryEquipmentManager::OnEquipedItem() { return S().onEquiped; }
engine::Event<int, int, int>& UnitInventoryEquipmentManager::OnDequipedItem() { return S().onDequiped; }

void UnitInventoryEquipmentManager::Init() {
    S().save = SaveLoadDataManager::Load<UnitInventoryEquipmentSave>(kSaveKey);
    ApplicationLoader::SaveEvent().Remove(&kSaveTag);
    ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { Save(); });
}

void UnitInventoryEquipmentManager::Save() { SaveLoadDataManager::Save(kSaveKey, S().save); }

}  // namespace qel
