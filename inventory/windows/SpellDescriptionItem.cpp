/*
 * Writes a spell's texts, icon, mana cost and cooldown into whichever widgets the row has,
 * skipping those not set.
 */
#include "inventory/windows/SpellDescriptionItem.h"

#include "engine/Format.h"
#include "engine/ui/UI.h"

namespace qel {

void SpellDescriptionItem::UpdateItem(const std::string& title, const std::string& description,
                                      const std::optional<Sprite>& sprite, float manaCost, float cooldown) {
    if (auto* t = titleText.get()) t->text = title;
    if (auto* t = descriptionText.get()) t->text = description;
    // A spell without a sprite clears the name, so the row does not keep the icon of the spell it
    // showed before.
    if (auto* i = iconImage.get()) i->sprite = sprite ? sprite->name : std::string();
    if (auto* t = manaCostText.get()) t->text = engine::Format::ShortestDigits(manaCost, 9);
    if (auto* t = cooldownText.get()) t->text = engine::Format::ShortestDigits(cooldown, 9);
}

}  // namespace qel
