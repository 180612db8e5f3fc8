/*
 * Binds one card to a building id and paints it. Init stores the id, the tap callback and the
 * colour source, looks up the building's main resource, then runs the full paint and both
 * refreshes, which read those stored values. Afterwards the resource count and the upgrade dot can
 * be refreshed separately without repainting the rest. Widget references are tested before use, so
 * a card lacking one still fills the others.
 */
#include "progression/windows/BuildingsWindowContentItem.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "progression/buildings/BuildingNotification.h"
#include "progression/windows/BuildingsWindowContentRarityColor.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowViewManager.h"

#include <utility>

namespace qel {
namespace {
// A missing sprite clears the name, so a rebound card does not keep the previous building's
// picture.
void SetSprite(engine::Image* img, const std::optional<Sprite>& sprite) {
    if (img) img->sprite = sprite ? sprite->name : std::string();
}
}  // namespace

void BuildingsWindowContentItem::Init(int id, std::function<void(int)> onButtonClick,
                                      BuildingsWindowContentRarityColor* rarityColor) {
    currId_ = id;
    onButtonClick_ = std::move(onButtonClick);
    rarityColor_ = rarityColor;
    if (auto* b = button.get()) {
        // Removing this card's handler first keeps a repeated Init from reporting one tap twice.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] {
            if (onButtonClick_) onButtonClick_(currId_);
        });
    }
    // Must precede the calls below: ShowBuilding draws this resource's icon and
    // UpdateResourceCount reads its amount.
    currBuildingResourceId_ = EntitiesDataManager::GetComponent<BuildingDataComponent>(id).MainResource;
    ShowBuilding();
    UpdateResourceCount();
    UpdateCanUpgradeBuilding();
}

void BuildingsWindowContentItem::ShowBuilding() {
    if (auto* e = emptyShowable.get()) e->HideImmediately();
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(currId_).value_or("");
    SetSprite(buildingImage.get(), SpriteManager::GetEntitySprite(currId_));
    SetSprite(buildingResourceImage.get(), SpriteManager::GetEntitySprite(currBuildingResourceId_));
    const auto role = EntitiesDataManager::GetComponent<BuildingDataComponent>(currId_).RoleType;
    if (auto* img = roleIconImage.get()) img->sprite = WindowViewManager::GetBuildingRoleIconSprite(role).value_or("");
    // Without a colour source the three images keep the colours they already have.
    if (auto* colors = rarityColor_.get()) {
        const auto rarity = EntitiesDataManager::GetComponent<RarityTypeComponent>(currId_).RarityType;
        if (auto* img = backImage.get()) img->color = colors->GetBackColor(rarity);
        if (auto* img = gradientImage.get()) img->color = colors->GetGradientColor(rarity);
        if (auto* img = glowImage.get()) img->color = colors->GetGlowColor(rarity);
    }
}

void BuildingsWindowContentItem::UpdateResourceCount() {
    if (auto* t = buildingResourceCountText.get())
        t->text = TextFormater::CountTextToThousand(Stock::GetCount(currBuildingResourceId_));
}

void BuildingsWindowContentItem::UpdateCanUpgradeBuilding() {
    UpdateNotificationUpgrade(BuildingNotification::CanUpgradeBuilding(currId_));
}

void BuildingsWindowContentItem::UpdateNotificationUpgrade(bool canUpgrade) {
    if (auto* dot = upgradeNotificationImage.get()) dot->SetActive(canUpgrade);
}

// Only the empty view and the dot change here; the bound id, texts and pictures stay until the
// next Init.
void BuildingsWindowContentItem::UpdateItemToEmpty() {
    if (auto* e = emptyShowable.get()) e->ShowImmediately();
    UpdateNotificationUpgrade(false);
}

void BuildingsWindowContentItem::OnDestroy() {
    // The handler captures this card, so it must not remain on the button after the card is gone.
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel
