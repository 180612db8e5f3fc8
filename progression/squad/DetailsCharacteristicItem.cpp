/*
 * Fills one row from a characteristic's id and value; each widget is optional, and a missing
 * sprite or name writes an empty string, so a reused row does not keep its previous content.
 */
#include "progression/squad/DetailsCharacteristicItem.h"

#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"

#include <string>

namespace qel {

void DetailsCharacteristicItem::UpdateItem(int id, float value) {
    if (auto* i = iconImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(id);
        i->sprite = sprite ? sprite->name : std::string();
    }
    if (auto* t = nameText.get()) t->text = LocalesManager::LocaleNameEntity(id).value_or("");
    if (auto* t = valueText.get()) t->text = TextFormater::CountTextToThousand(value);
}

}  // namespace qel
