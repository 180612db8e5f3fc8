#pragma once
// One reward of the world promo popup: the resource's icon, its count and a border in the
// resource's rarity colour.
#include "core/data/ComponentRecords.h"
#include "engine/Color.h"
#include "engine/Object.h"

#include <optional>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class RewardAdWorldPromoItem : public engine::Component {
public:
    static constexpr engine::Color32 DefaultBorderColor{28, 181, 255, 255};

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> borderImage;

    void UpdateItem(int id, int count);
    // The default colour for an entity without a rarity.
    static engine::Color32 BorderColor(std::optional<RarityType> rarity);
};

}  // namespace qel
