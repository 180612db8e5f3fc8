#include "shop/scenes/OffersUI.h"

#include "battle/props/AlwaysLookAtCamera.h"
#include "shop/offers/PopupRewardAdOffer.h"
#include "shop/offers/RewardAdOfferItem.h"
#include "shop/promo/RewardAdWorldPromoItem.h"
#include "shop/promo/RewardAdWorldPromoWindow.h"
#include "shop/promo/RewardAdWorldPromoWindowController.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

constexpr int kPromoRewards = 6;

WatchRewardedButton* PromoWatchButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                      engine::Vector2 size) {
    auto* button = MakeButton(name, parent, "Watch", {0.5f, 0}, position, size, kButton, 40);
    auto* watch = button->gameObject()->AddComponent<WatchRewardedButton>();
    watch->button = button;
    auto* icon = Node("AdIcon", button->transform());
    Place(icon, {0, 0.5f}, {20, 0}, {50, 50});
    watch->buttonTextImage = AddImage(icon, kTextColor, false);
    watch->buttonTitleText = button->GetComponentInChildren<engine::Text>(true);
    button->gameObject()->SetActive(false);
    return watch;
}

}  // namespace

PopupRewardAdOffer* BuildPopupRewardAdOffer(engine::Transform* parent) {
    auto* root = Node("PopupRewardAdOffer", parent);
    Place(root, {0, 0.5f}, {30, 200}, {190, 190});
    auto* offer = root->AddComponent<PopupRewardAdOffer>();

    auto* itemGo = Node("RewardAdOfferItem", root->transform());
    Stretch(itemGo);
    HiddenGroup(itemGo);
    auto* item = itemGo->AddComponent<RewardAdOfferItem>();
    item->showable = itemGo->GetComponent<ShowableComponent>();
    AddImage(itemGo, kPanel);
    item->button = itemGo->AddComponent<engine::Button>();

    auto* glow = Node("Glow", itemGo->transform());
    Stretch(glow, {-20, -20}, {20, 20});
    AddImage(glow, kButton, false);
    item->glowImage = glow->AddComponent<engine::CanvasGroup>();
    auto* glowRotate = Node("GlowRotate", itemGo->transform());
    Stretch(glowRotate);
    item->glowRotateImage = AddImage(glowRotate, kButton, false);

    auto* fill = Node("Fill", itemGo->transform());
    Stretch(fill, {8, 8}, {-8, -8});
    item->fillImage = AddImage(fill, kButtonDark, false);
    auto* icon = Node("Icon", itemGo->transform());
    Place(icon, {0.5f, 0.5f}, {0, 10}, {110, 110});
    item->iconImage = AddImage(icon, kTextColor, false);
    auto* count = Node("Count", itemGo->transform());
    Place(count, {0.5f, 0}, {0, 40}, {180, 50});
    item->countText = AddText(count, "0", 38);
    auto* time = Node("Time", itemGo->transform());
    Place(time, {0.5f, 0}, {0, 0}, {180, 40});
    item->timeText = AddText(time, "0s", 32);

    offer->item = item;
    offer->anim = itemGo->AddComponent<ButtonIdleAnimation>();
    return offer;
}

RewardAdWorldPromoWindowController* BuildRewardAdWorldPromo(engine::Transform* parent) {
    auto* root = parent ? Node("RewardAdWorldPromo", parent) : engine::CreateUIObject("RewardAdWorldPromo");
    root->AddComponent<engine::Canvas>()->setRenderMode(engine::RenderMode::WorldSpace);
    engine::RectOf(root)->setSizeDelta({600, 700});
    // Canvas units to metres: the popup is 1.2 m wide above its object.
    root->transform()->setLocalScale({0.002f, 0.002f, 0.002f});
    HiddenGroup(root);
    auto* controller = root->AddComponent<RewardAdWorldPromoWindowController>();
    controller->showable = root->GetComponent<ShowableComponent>();
    auto* look = root->AddComponent<AlwaysLookAtCamera>();
    look->setEnabled(false);
    controller->lookAtCamera = look;

    auto* windowGo = Node("Window", root->transform());
    Stretch(windowGo);
    AddImage(windowGo, kWindowBack);
    auto* window = windowGo->AddComponent<RewardAdWorldPromoWindow>();
    controller->window = window;

    auto* title = Node("Title", windowGo->transform());
    Place(title, {0.5f, 1}, {0, -60}, {560, 80});
    window->titleText = AddText(title, "", 48);

    auto* single = Node("SingleReward", windowGo->transform());
    Place(single, {0.5f, 0.5f}, {0, 80}, {560, 300});
    window->singleReward = single;
    auto* icon = Node("Icon", single->transform());
    Place(icon, {0.5f, 1}, {0, -20}, {160, 160});
    window->iconImage = AddImage(icon, kTextColor, false);
    auto* count = Node("Count", single->transform());
    Place(count, {0.5f, 1}, {0, -190}, {300, 50});
    window->countText = AddText(count, "", 40);
    auto* description = Node("Description", single->transform());
    Place(description, {0.5f, 0}, {0, 0}, {540, 80});
    window->descriptionText = AddText(description, "", 32);
    single->SetActive(false);

    auto* grid = Node("Rewards", windowGo->transform());
    Place(grid, {0.5f, 0.5f}, {0, 80}, {330, 220});
    window->rewardsGrid = grid;
    for (int i = 0; i < kPromoRewards; ++i) {
        auto* cell = Node("Reward" + std::to_string(i), grid->transform());
        Place(cell, {0, 1}, {55.0f + 110.0f * static_cast<float>(i % 3), -55.0f - 110.0f * static_cast<float>(i / 3)},
              {100, 100});
        auto* item = cell->AddComponent<RewardAdWorldPromoItem>();
        item->borderImage = AddImage(cell, engine::Color(RewardAdWorldPromoItem::DefaultBorderColor), false);
        auto* cellIcon = Node("Icon", cell->transform());
        Stretch(cellIcon, {10, 10}, {-10, -10});
        item->iconImage = AddImage(cellIcon, kTextColor, false);
        auto* cellCount = Node("Count", cell->transform());
        Place(cellCount, {0.5f, 0}, {0, 0}, {100, 30});
        item->countText = AddText(cellCount, "", 24);
        cell->SetActive(false);
    }
    grid->SetActive(false);

    window->rewardedButton = PromoWatchButton("RewardedButton", windowGo->transform(), {-140, 40}, {260, 100});
    window->rewardedButtonOne = PromoWatchButton("RewardedButtonOne", windowGo->transform(), {0, 40}, {400, 100});

    window->freeButton = MakeButton("FreeButton", windowGo->transform(), "Free", {0.5f, 0}, {140, 40}, {260, 100},
                                    kButton, 40);
    window->freeButtonText = window->freeButton->GetComponentInChildren<engine::Text>(true);
    window->freeButton->gameObject()->SetActive(false);

    auto* purchase = MakeButton("PurchaseButton", windowGo->transform(), "", {0.5f, 0}, {140, 150}, {260, 100},
                                kButton, 40);
    window->purchaseButton = purchase;
    auto* active = purchase->gameObject()->AddComponent<ButtonActive>();
    active->button = purchase;
    window->purchaseButtonActive = active;
    auto* cost = Node("Cost", purchase->transform());
    Stretch(cost);
    auto* costItem = cost->AddComponent<CostItem>();
    auto* costIcon = Node("Icon", cost->transform());
    Place(costIcon, {0, 0.5f}, {20, 0}, {60, 60});
    costItem->iconImage = AddImage(costIcon, kTextColor, false);
    costItem->countText = purchase->GetComponentInChildren<engine::Text>(true);
    window->purchaseCost = costItem;
    purchase->gameObject()->SetActive(false);

    auto* describe = MakeButton("DescriptionButton", windowGo->transform(), "", {0.5f, 0}, {-140, 150}, {260, 100},
                                kButtonDark, 36);
    window->descriptionButton = describe->gameObject();
    window->descriptionButtonText = describe->GetComponentInChildren<engine::Text>(true);
    describe->gameObject()->SetActive(false);
    return controller;
}

}  // namespace qel
