/*
 * Hands a building's abilities out to the slot panels and keeps the panels in step after a
 * purchase. Init has to run first, as it finds the panels and gives each one its callback;
 * UpdateItems then matches panel i with ability i.
 */
#include "progression/windows/BuildingUpgradesAbilityContent.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "progression/windows/BuildingUpgradesAbilityItem.h"

namespace qel {
namespace {
// Goes depth first, a parent before its own children, so slot order follows the hierarchy order.
void Collect(engine::Transform* t, std::vector<engine::Ref<BuildingUpgradesAbilityItem>>& out) {
    for (auto* child : t->children()) {
        if (auto* item = child->gameObject()->GetComponent<BuildingUpgradesAbilityItem>()) out.emplace_back(item);
        Collect(child, out);
    }
}
}  // namespace

void BuildingUpgradesAbilityContent::Init() {
    // A list set in the scene, or collected by an earlier call, is kept, so calling Init again
    // adds no duplicates.
    if (items.empty()) Collect(transform(), items);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (auto* item = items[i].get()) item->Init([this](int index) { OnUpgradeItem(index); }, i);
}

void BuildingUpgradesAbilityContent::UpdateItems(int id) {
    const auto abilities = EntitiesDataManager::GetComponent<BuildingDataComponent>(id).Abilities;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = items[i].get();
        if (!item) continue;
        const bool used = i < abilities.size();
        item->gameObject()->SetActive(used);
        if (used) item->UpdateItem(id, abilities[i], static_cast<int>(i));
    }
    for (std::size_t i = items.size(); i < abilities.size(); ++i)
        engine::Log::Error("[BuildingUpgradesAbilityContent] => UpdateItems. no panel for ability {0} of building {1}",
                           abilities[i], id);
}

// The index is ignored because a purchase in one slot spends resources the others may need too.
// Switched-off panels are skipped: they may still hold another building's ability.
void BuildingUpgradesAbilityContent::OnUpgradeItem(int /*index*/) {
    for (auto& ref : items) {
        auto* item = ref.get();
        if (!item || !item->gameObject()->activeSelf()) continue;
        item->UpdateCanUpgradeAbility();
        item->UpdateUpgradeCost();
    }
}

}  // namespace qel
