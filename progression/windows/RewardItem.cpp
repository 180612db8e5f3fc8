/*
 * Fills a reward cell with picture, shortened count and colours for one resource id.
 */
#include "progression/windows/RewardItem.h"

#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"

namespace qel {

void RewardItem::UpdateItem(int id, int count) {
    // Stored first because UpdateColors looks the style up by this id.
    currId_ = id;
    if (auto* image = itemImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(id);
        // An id without a sprite clears the picture, so a reused cell doesn't keep the old one.
        image->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* text = contText.get()) text->text = TextFormater::CountTextToThousand(count);
    UpdateColors();
}

void RewardItem::UpdateColors() {
    const auto* style = WindowViewManager::GetResourceTypeStyleData(currId_);
    // Without a style for the id, the cell keeps its current colours.
    if (!style) return;
    if (auto* image = bgImage.get()) image->color = ToEngineColor(style->Back);
    if (auto* image = lightImage.get()) image->color = ToEngineColor(style->Light);
    if (auto* image = borderImage.get()) image->color = ToEngineColor(style->Border);
    if (auto* image = glowImage.get()) image->color = ToEngineColor(style->Glow);
}

}  // namespace qel
