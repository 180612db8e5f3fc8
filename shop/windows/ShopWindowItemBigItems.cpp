/*
 * Fills one cell from an entity id and a count; an id without a sprite clears the picture, so a
 * reused cell keeps no old icon.
 */
#include "shop/windows/ShopWindowItemBigItems.h"

#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"

namespace qel {

void ShopWindowItemBigItems::Init(int id, int count) {
    if (auto* image = itemImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(id);
        image->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
}

}  // namespace qel
