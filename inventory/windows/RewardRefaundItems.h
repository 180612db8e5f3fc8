#pragma once
// The refund strip of the reward list: one resource row per refunded cost, shown only when
// there is something to give back.
#include "core/data/CostRecords.h"
#include "engine/Object.h"

#include <vector>

namespace qel {

class ResourceItem;
class ShowableComponent;

class RewardRefaundItems : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    std::vector<engine::Ref<ResourceItem>> items;
    CostData costData;

    // Collects the rows among the children.
    void Init();
    // Fills a row per cost; costs beyond the rows are logged, rows beyond the costs switched off.
    void UpdateItems(const CostData& refund);
    void Show();
    void Hide();
    bool CanShow() const { return !costData.Cost.empty(); }
};

}  // namespace qel
