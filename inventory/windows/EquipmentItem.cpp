#include "inventory/windows/EquipmentItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/ItemTileText.h"
#include "inventory/windows/WindowColors.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowViewManager.h"

namespace qel {

void EquipmentItem::UpdateItem(int uniqueId, int itemId) {
    currUniqueId = uniqueId;
    currItemId = itemId;
    auto sprite = SpriteManager::GetEntitySprite(itemId);
    UpdateItem(InventoryManager::GetInventoryItemLevel(uniqueId), sprite ? sprite->name : std::string());
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
    const auto rarity = EntityDataExtension::GetComponent<RarityTypeComponent>(entity).RarityType;
    if (const auto* style = WindowViewManager::GetEquipmentRarityColor(rarity)) {
        if (auto* i = bgImage.get()) i->color = ToEngineColor(style->Back);
        if (auto* i = borderImage.get()) i->color = ToEngineColor(style->Border);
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
    auto* t = levelText.get();
    if (!t) return;
    t->transform()->setLocalScale({1, 1, 1});
    engine::DOPunchScale(t->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
}

}  // namespace qel
