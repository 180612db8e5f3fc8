/*
 * Has four window builders register the inventory's object templates, then tests seven templates
 * by building each and looking for its component. Check does both steps, while CheckRegistered
 * leaves the registration as it finds it, so an unregistered template shows up as a problem there.
 */
#include "inventory/scenes/InventoryTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/MergeEquipmentItem.h"
#include "inventory/windows/ResourceItem.h"
#include "inventory/windows/RewardItemsContent.h"
#include "inventory/windows/WeaponUpgradeItem.h"
#include "inventory/windows/builders/InventoryWindowBuilder.h"
#include "inventory/windows/builders/ItemInfoWindowsBuilder.h"
#include "inventory/windows/builders/MergeWindowsBuilder.h"
#include "inventory/windows/builders/WeaponsWindowsBuilder.h"
#include "ui/widgets/CostWidgets.h"

#include <ostream>
#include <string>

namespace qel {
namespace {
// GetComponent takes its type at compile time; an instance of this per component gives the check
// table a function pointer to hold.
template <class T>
bool Has(engine::GameObject* go) {
    return go->GetComponent<T>() != nullptr;
}
}  // namespace

void InventoryTemplates::Register() {
    InventoryWindowBuilder::RegisterTemplates();
    ItemInfoWindowsBuilder::RegisterTemplates();
    MergeWindowsBuilder::RegisterTemplates();
    WeaponsWindowsBuilder::RegisterTemplates();
}

int InventoryTemplates::Check(std::ostream& out) {
    Register();
    return CheckRegistered(out);
}

int InventoryTemplates::CheckRegistered(std::ostream& out) {
    // One row per template: its id, the component's name for the message and the matching test.
    const struct {
        std::string id;
        const char* component;
        bool (*has)(engine::GameObject*);
    } templates[] = {
        {InventoryItem::kTemplateId, "InventoryItem", &Has<InventoryItem>},
        {ResourceItem::kTemplateId, "ResourceItem", &Has<ResourceItem>},
        {CharacteristicItem::kTemplateId, "CharacteristicItem", &Has<CharacteristicItem>},
        {ItemInfoWindowsBuilder::kCostItemTemplate, "CostItem", &Has<CostItem>},
        {MergeEquipmentItem::kTemplateId, "MergeEquipmentItem", &Has<MergeEquipmentItem>},
        {RewardItemsContent::kTileTemplateId, "EquipmentItem", &Has<EquipmentItem>},
        {WeaponUpgradeItem::kTemplateId, "WeaponUpgradeItem", &Has<WeaponUpgradeItem>},
    };
    int problems = 0;
    for (const auto& t : templates) {
        auto* go = engine::Templates::Instantiate(t.id);
        // Nothing was built, so there is nothing to test or destroy. A row counts at most once:
        // two unregistered ids and one missing component return 3.
        if (!go) {
            out << "inventory template " << t.id << ": not registered\n";
            ++problems;
            continue;
        }
        if (!t.has(go)) {
            out << "inventory template " << t.id << ": no " << t.component << " on its root\n";
            ++problems;
        }
        // The trial object goes in both outcomes, so a failed row leaves none behind.
        engine::DestroyImmediate(go);
    }
    return problems;
}

}  // namespace qel
