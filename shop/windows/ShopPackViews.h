#pragma once
// What the two pack views share: their cells, filling them from a pack, and the pack look.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Image;
}

namespace qel {

class ShopWindowItemBigItems;

class ShopPackViews {
public:
    static std::vector<engine::Ref<ShopWindowItemBigItems>> Cells(engine::GameObject* view, bool includeInactive);
    // Every cell hidden, then cell i shows entry i (table order) at the pack's scale, gems unscaled.
    static void Fill(const std::vector<engine::Ref<ShopWindowItemBigItems>>& cells, const OrderedMap<int, int>& pack,
                     float scale);
    // A clear colour (0, 0, 0, 0) leaves the designed one.
    static void UpdateBigStyle(const BigItemStyle& style, engine::Image* itemImage, engine::Image* bigItemImage,
                               engine::Image* backImage, engine::Image* plusImage,
                               const std::vector<engine::Ref<ShopWindowItemBigItems>>& cells, bool tintPlus);
};

}  // namespace qel
