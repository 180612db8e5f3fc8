/*
 * Draws one item and plays its bump animations. The two-id UpdateItem looks up the sprite and
 * level, passes them to the shorter overload, then colours the tile from the item's rarity and
 * type. The shorter overload alone changes just the icon and level text, leaving the stored ids
 * and colours as they were.
 */
#include "inventory/windows/EquipmentItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/ItemPunch.h"
#include "inventory/windows/ItemTileText.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"

#include <utility>

namespace qel {

void EquipmentItem::UpdateItem(int uniqueId, int itemId) {
    currUniqueId = uniqueId;
    currItemId = itemId;
    auto sprite = SpriteManager::GetEntitySprite(itemId);
    UpdateItem(InventoryManager::GetInventoryItemLevel(uniqueId), sprite ? sprite->name : std::string());
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
    const auto rarity = EntityDataExtension::GetComponent<RarityTypeComponent>(entity).RarityType;
    // Without a style for this rarity the images keep the colours of the item drawn before.
    if (const auto* style = WindowViewManager::GetEquipmentRarityColor(rarity)) {
        const std::pair<engine::Image*, const Color32*> tints[] = {
            {bgImage.get(), &style->Back},    {cornerDecoImage.get(), &style->CornerDeco},
            {lightImage.get(), &style->Light}, {borderImage.get(), &style->Border},
            {glowImage.get(), &style->Glow},   {typeBackImage.get(), &style->TypeBack},
        };
        // Each image is optional, so a layout that lacks some of them is still tinted where it can
        // be.
        for (const auto& [image, color] : tints)
            if (image) image->color = ToEngineColor(*color);
    }
    const auto type = EntityDataExtension::GetComponent<EquipmentTypeComponent>(entity).Type;
    if (auto* i = typeIconImage.get()) i->sprite = WindowViewManager::GetEquipmentTypeIconSprite(type).value_or("");
}

void EquipmentItem::UpdateItem(int level, const std::string& iconSprite) {
    if (auto* i = itemIconImage.get()) i->sprite = iconSprite;
    if (auto* t = levelText.get()) t->text = ItemTileText::LevelText(level);
}

void EquipmentItem::Show() {
    if (auto* s = showable.get()) s->Show();
}

void EquipmentItem::Hide() {
    if (auto* s = showable.get()) s->Hide(0.0f);
}

void EquipmentItem::PlayBumpLevelAnim() {
    if (auto* t = levelText.get()) ItemPunch::Play(t->transform());
}

void EquipmentItem::PlayBumpAnim() {
    PlayBumpLevelAnim();
    if (auto* i = iconImage.get()) ItemPunch::Play(i->transform());
    if (auto* back = backImage.get()) {
        // A second bump during the first would otherwise leave two colour tweens writing to the
        // same image.
        engine::Tweens::Kill(back);
        // The callback runs after the 0.2 second fade-in, when the image may be gone, so it holds
        // a Ref and checks it instead of keeping the raw pointer.
        engine::Ref<engine::Image> ref(back);
        // The tint is about 0.85 red, almost no green and full blue, a purple; the callback then
        // fades it to white, whatever colour the image had before.
        engine::DOColor(back, engine::Color(216 / 255.0f, 1 / 255.0f, 1, 1), kTintInDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([ref] {
                if (auto* b = ref.get())
                    engine::DOColor(b, engine::Color::White(), kTintOutDuration).SetEase(engine::Ease::Linear);
            });
    }
}

}  // namespace qel
