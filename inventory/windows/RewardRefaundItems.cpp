/*
 * Spreads a refund's costs over a fixed set of child rows and keeps the refund, so that CanShow
 * can tell whether there is anything to show. Init has to collect the rows before UpdateItems can
 * fill them.
 */
#include "inventory/windows/RewardRefaundItems.h"

#include "core/sprites/SpriteManager.h"
#include "engine/Log.h"
#include "inventory/windows/ResourceItem.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void RewardRefaundItems::Init() {
    // Clearing first keeps a repeated Init from listing each row twice; the search includes
    // inactive children, so rows switched off earlier are found too.
    items.clear();
    for (auto* row : gameObject()->GetComponentsInChildren<ResourceItem>(true)) items.emplace_back(row);
}

void RewardRefaundItems::UpdateItems(const CostData& refund) {
    costData = refund;
    const auto& costs = costData.Cost;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* row = items[i].get();
        if (!row) continue;
        // With three rows and two costs, the third row goes off.
        row->gameObject()->SetActive(i < costs.size());
        if (i < costs.size())
            row->UpdateItem(costs[i].ResourceType, costs[i].Count, SpriteManager::GetEntitySprite(costs[i].ResourceType));
    }
    for (std::size_t i = items.size(); i < costs.size(); ++i)
        engine::Log::Warning("RewardRefaundItems.UpdateItems => no row for refund {}: {} x {}", i, costs[i].ResourceType,
                             costs[i].Count);
}

void RewardRefaundItems::Show() {
    if (auto* s = showable.get()) s->Show();
}

void RewardRefaundItems::Hide() {
    if (auto* s = showable.get()) s->Hide(0.0f);
}

}  // namespace qel
