/*
 * Draws a rarity as locked or unlocked in two layouts, one for each UpdateItem overload. The
 * overload taking a colour has a single icon that is either the item's sprite or the lock, while
 * the one taking a description keeps the lock in a block image of its own beside the icon and
 * text. Both tint by rarity through BorderColor and skip image references that are empty.
 */
#include "inventory/windows/RarityUnlockItem.h"

#include "inventory/windows/ItemPunch.h"
#include "engine/ui/UI.h"

namespace qel {
namespace {
void SetSize(engine::Image* image, float side) {
    if (image) engine::RectOf(image->gameObject())->setSizeDelta({side, side});
}
}  // namespace

const std::map<RarityType, engine::Color32>& RarityUnlockItem::BorderColors() {
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const std::map<RarityType, engine::Color32> colors{
        {RarityType::Common, {180, 180, 180, 255}},  {RarityType::Uncommon, {112, 204, 67, 255}},
        {RarityType::Rare, {122, 180, 255, 255}},    {RarityType::Mythic, {116, 0, 255, 255}},
        {RarityType::Legendary, {255, 233, 0, 255}}, {RarityType::Epic, {255, 0, 0, 255}},
    };
    return colors;
}

engine::Color RarityUnlockItem::BorderColor(RarityType rarity) {
    const auto& colors = BorderColors();
    auto it = colors.find(rarity);
    // A rarity missing from the table gets white instead of failing.
    return it == colors.end() ? engine::Color::White() : engine::Color(it->second);
}

// The colour argument is not used; the tint comes from the rarity alone.
void RarityUnlockItem::UpdateItem(RarityType rarity, const std::string& sprite, const Color&, bool unlocked) {
    auto* i = icon.get();
    auto* back = backRarityImage.get();
    if (unlocked) {
        // With no sprite to show, the row keeps whatever it displayed before.
        if (sprite.empty()) return;
        if (i) {
            i->sprite = sprite;
            // White takes off the rarity tint that an earlier locked update left on the same icon.
            i->color = engine::Color::White();
        }
        if (back) {
            back->setEnabled(true);
            back->color = BorderColor(rarity);
        }
        SetSize(i, kRowUnlockedIcon);
        return;
    }
    if (i) {
        i->sprite = lockSprite;
        i->color = BorderColor(rarity);
    }
    // The rarity back is shown only when unlocked, so the unlocked branch has to enable it again.
    if (back) back->setEnabled(false);
    SetSize(i, kRowLockedIcon);
}

void RarityUnlockItem::UpdateItem(RarityType rarity, const std::string& sprite,
                                  const std::optional<std::string>& description, bool unlocked) {
    const auto color = BorderColor(rarity);
    if (auto* b = blockImage.get()) {
        b->sprite = unlocked ? unlockSprite : lockSprite;
        b->color = color;
    }
    SetSize(blockImage.get(), unlocked ? kInfoUnlockedBlock : kInfoLockedBlock);
    if (auto* back = backRarityImage.get()) back->color = color;
    if (auto* i = icon.get()) i->sprite = sprite;
    // A missing description clears the text, so a reused item does not keep the last one.
    if (auto* t = text.get()) t->text = description.value_or("");
}

void RarityUnlockItem::PlayPunch() { ItemPunch::Play(transform()); }

}  // namespace qel
