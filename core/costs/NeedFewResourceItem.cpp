/*
 * Refreshes the counter text and the icon independently, so a missing text or renderer does not
 * stop the other from updating.
 */
#include "core/costs/NeedFewResourceItem.h"

#include "core/text/TextFormater.h"

namespace qel {

void NeedFewResourceItem::UpdateValues(int needCount, int currentCount, const std::optional<Sprite>& iconSprite) {
    if (auto* text = count.get())
        text->text = TextFormater::CountTextToThousand(currentCount) + "/" + TextFormater::CountTextToThousand(needCount);
    if (auto* renderer = icon.get()) {
        // An empty name replaces whatever icon an earlier call set.
        renderer->sprite = iconSprite ? iconSprite->name : std::string();
        renderer->size = engine::Vector2(IconSize, IconSize);
    }
}

}  // namespace qel
