#include "inventory/scenes/InventoryUI.h"

#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/ItemLevelDownWindow.h"
#include "inventory/windows/MergeWindow.h"
#include "inventory/windows/PersonageCharacteristicsWindow.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/RewardItemsWindow.h"
#include "inventory/windows/WeaponItemInfoWindow.h"
#include "inventory/windows/WeaponsWindow.h"
#include "inventory/windows/builders/InventoryWindowBuilder.h"
#include "inventory/windows/builders/ItemInfoWindowsBuilder.h"
#include "ui/builders/UiBuild.h"

namespace qel {

void BuildInventoryUI(const BaseSceneLayers& layers) {
    using namespace uibuild;
    engine::BuildScope scope;
    auto* wt = layers.windows;
    InventoryWindowBuilder::BuildInventoryWindow(wt);
    MakeWindow<WeaponsWindow>(wt, "Weapons");
    MakeWindow<PersonageCharacteristicsWindow>(wt, "Characteristics");
    ItemInfoWindowsBuilder::BuildInventoryItemInfoWindow(wt);
    MakeWindow<WeaponItemInfoWindow>(wt, "Weapon");
    MakeWindow<MergeWindow>(wt, "Merge");
    ItemInfoWindowsBuilder::BuildItemLevelDownWindow(wt);
    MakeWindow<RewardItemWindow>(wt, "New item");
    MakeWindow<RewardItemsWindow>(wt, "Rewards");
}

}  // namespace qel
