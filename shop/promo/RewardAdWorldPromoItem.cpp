/*
 * Fills one reward cell: UpdateItem sets the icon and count from the entity id and tints the
 * border through BorderColor. Missing widgets are skipped, and an id without a sprite leaves the
 * previous picture in place.
 */
#include "shop/promo/RewardAdWorldPromoItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"

namespace qel {

engine::Color32 RewardAdWorldPromoItem::BorderColor(std::optional<RarityType> rarity) {
    if (!rarity) return DefaultBorderColor;
    switch (*rarity) {
        case RarityType::Common: return {180, 180, 180, 255};
        case RarityType::Uncommon: return {112, 204, 67, 255};
        case RarityType::Rare: return {122, 180, 255, 255};
        case RarityType::Mythic: return {116, 0, 255, 255};
        case RarityType::Legendary: return {255, 233, 0, 255};
        case RarityType::Epic: return {255, 0, 0, 255};
    }
    // Reached by a rarity value that none of the cases names, so it gets the same border as no
    // rarity.
    return DefaultBorderColor;
}

void RewardAdWorldPromoItem::UpdateItem(int id, int count) {
    if (auto* icon = iconImage.get())
        if (auto sprite = SpriteManager::GetEntitySprite(id)) icon->sprite = sprite->name;
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
    // Stays empty unless the entity has the component, which lets BorderColor tell "no rarity"
    // from Common.
    std::optional<RarityType> rarity;
    if (EntitiesDataManager::HasComponent(id, typeid(RarityTypeComponent)))
        rarity = EntitiesDataManager::GetComponent<RarityTypeComponent>(id).RarityType;
    if (auto* border = borderImage.get()) border->color = engine::Color(BorderColor(rarity));
}

}  // namespace qel
