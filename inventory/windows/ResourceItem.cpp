/*
 * Shows one resource as an icon with a count and hands a tap to the callback given to Init. The
 * UpdateItem forms can give the tile another resource at any time without hooking the button
 * again.
 */
#include "inventory/windows/ResourceItem.h"

#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"

namespace qel {

void ResourceItem::Init(int itemId, std::function<void(ResourceItem*)> onItemButtonClick) {
    itemId_ = itemId;
    auto* b = itemButton.get();
    if (!b) return;
    // Drops this tile's earlier handler, so a second Init does not report one tap twice.
    b->onClick.Remove(this);
    b->onClick.Add(this, [this, onItemButtonClick] {
        if (onItemButtonClick) onItemButtonClick(this);
    });
}

void ResourceItem::UpdateItem(int itemId, int count) { UpdateItem(itemId, count, SpriteManager::GetEntitySprite(itemId)); }

void ResourceItem::UpdateItem(int itemId, int count, const std::optional<Sprite>& sprite) {
    itemId_ = itemId;
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
    SetSprite(sprite);
}

// The arguments come as needed, then held, but the text puts held first: needCount 50 and hasCount
// 20 print the 20 before the slash.
void ResourceItem::UpdateItem(int itemId, int needCount, int hasCount, const std::optional<Sprite>& sprite) {
    itemId_ = itemId;
    SetSprite(sprite);
    if (auto* t = countText.get())
        t->text = TextFormater::CountTextToThousand(hasCount) + "/" + TextFormater::CountTextToThousand(needCount);
}

void ResourceItem::SetSprite(const std::optional<Sprite>& sprite) {
    // No sprite clears the name, so a reused tile does not keep its last icon.
    if (auto* i = itemImage.get()) i->sprite = sprite ? sprite->name : std::string();
}

void ResourceItem::OnDestroy() {
    // The handler captures this tile's raw pointer and must not outlive it.
    if (auto* b = itemButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
