#pragma once
// The rank-rewards ladder: one row per rank, highest first, with the side progress bar and
// scrolling to the player's next rank.
#include "engine/Object.h"

#include <vector>

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace qel {

class RankRewardsItem;

class RankRewardsContent : public engine::Component {
public:
    static constexpr float kScrollMargin = 250;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Image> progressBar;  // a filled image along the ladder

    void Init();
    void UpdateItems();
    void ScrollTo(int row);

    const std::vector<engine::Ref<RankRewardsItem>>& rows() const { return rows_; }
    // The bar's last target.
    float progressTarget() const { return progressTarget_; }

private:
    std::vector<engine::Ref<RankRewardsItem>> rows_;
    float progressTarget_ = 0;
};

}  // namespace qel
