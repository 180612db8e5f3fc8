/*
 * Builds four separate pieces of the offers' interface and returns the leading component of each.
 * The builders create the objects, place them and store the parts that change later in component
 * fields; the content itself is filled in at run time. Where two looks exclude each other, such as
 * a single reward and a grid, both are built in advance and switched later. Children are created
 * from back to front, since later siblings are drawn over earlier ones.
 */
#include "shop/scenes/OffersUI.h"

#include "battle/props/AlwaysLookAtCamera.h"
#include "shop/offers/PopupRewardAdOffer.h"
#include "shop/offers/RewardAdOfferItem.h"
#include "shop/offers/ShopOfferHUDItem.h"
#include "shop/offers/ShopOfferPanel.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/windows/ShopOfferWindow.h"
#include "shop/promo/RewardAdWorldPromoItem.h"
#include "shop/promo/RewardAdWorldPromoWindow.h"
#include "shop/promo/RewardAdWorldPromoWindowController.h"
#include "shop/scenes/ShopWindowBuilder.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Two rows of three. The 330 by 220 grid and the column arithmetic in `BuildRewardAdWorldPromo`
// are laid out for this number, so a change here needs a change there.
constexpr int kPromoRewards = 6;
// Sets both the number of icons and the height of their panel: 180 * 3 + 20 = 560.
constexpr int kOfferIcons = 3;
const engine::Color kDiscount{0.85f, 0.20f, 0.20f, 1};

ShopOfferHUDItem* BuildOfferIcon(engine::Transform* parent, int index) {
    auto* go = Node("ShopOfferHUDItem" + std::to_string(index), parent);
    // Each icon is 170 high and the step is 180, which leaves a gap of 10. Index 2 is therefore
    // placed at y = -370.
    Place(go, {0.5f, 1}, {0, -10.0f - 180.0f * static_cast<float>(index)}, {170, 170});
    // The hidden group has to be in place before the showable is read from the same object two
    // lines below.
    HiddenGroup(go);
    auto* item = go->AddComponent<ShopOfferHUDItem>();
    item->showable = go->GetComponent<ShowableComponent>();
    auto* aura = Node("Aura", go->transform());
    Stretch(aura, {-12, -12}, {12, 12});
    item->backAuraImage = AddImage(aura, {1, 0.85f, 0.35f, 0.45f}, false);
    auto* back = Node("Back", go->transform());
    Stretch(back);
    item->backImage = AddImage(back, kPanel);
    // The button sits on the back picture, not on the item's root, so a search for it on the root
    // alone finds nothing.
    item->button = back->AddComponent<engine::Button>();
    auto* icon = Node("Icon", go->transform());
    Place(icon, {0.5f, 0.5f}, {0, 15}, {120, 120});
    item->iconImage = AddImage(icon, engine::Color::White(), false);
    auto* front = Node("Front", go->transform());
    Stretch(front);
    // White with zero alpha: the layer draws nothing until it is given a visible colour.
    item->frontImage = AddImage(front, {1, 1, 1, 0}, false);
    auto* timerBack = Node("TimerBack", go->transform());
    Place(timerBack, {0.5f, 0}, {0, 0}, {170, 44});
    item->timerBackImage = AddImage(timerBack, kButtonDark, false);
    item->timerText = Label(timerBack->transform(), "", 30);
    return item;
}

// Builds an icon with a price beside it. The text is returned and the image comes back through
// `icon`, which is written without a check and so must not be null.
engine::Text* PriceLine(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                        engine::Image** icon) {
    auto* go = Node(name, parent);
    Place(go, {0.5f, 0.5f}, position, {260, 60});
    auto* image = Node("Icon", go->transform());
    Place(image, {0, 0.5f}, {0, 0}, {50, 50});
    *icon = AddImage(image, engine::Color::White(), false);
    auto* text = Node("Text", go->transform());
    // Starts the text 60 from the left, which leaves 10 after the 50-wide icon.
    Stretch(text, {60, 0}, {0, 0});
    return AddText(text, "", 40);
}


// A watch button for the promo popup, returned inactive. The two calls differ only in name,
// position and size, so both buttons carry the same parts.
WatchRewardedButton* PromoWatchButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                      engine::Vector2 size) {
    auto* button = MakeButton(name, parent, "Watch", {0.5f, 0}, position, size, kButton, 40);
    auto* watch = button->gameObject()->AddComponent<WatchRewardedButton>();
    watch->button = button;
    auto* icon = Node("AdIcon", button->transform());
    Place(icon, {0, 0.5f}, {20, 0}, {50, 50});
    watch->buttonTextImage = AddImage(icon, kTextColor, false);
    // Finds the label that `MakeButton` created. The only child added here holds an image and no
    // text, so the lookup can't pick up a wrong one.
    watch->buttonTitleText = button->GetComponentInChildren<engine::Text>(true);
    button->gameObject()->SetActive(false);
    return watch;
}

}  // namespace

PopupRewardAdOffer* BuildPopupRewardAdOffer(engine::Transform* parent) {
    // The offer component sits on a plain root, and only the item below it carries the hidden
    // group. Showing or hiding the item thus leaves the offer's own object alone.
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
    // The item gets the canvas group and not the image, so the glow is faded through the group's
    // alpha while the picture keeps its colour.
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
    // The idle animation is attached to the item's object, which leaves the root's placement out
    // of it; the offer keeps the reference.
    offer->anim = itemGo->AddComponent<ButtonIdleAnimation>();
    return offer;
}

ShopOfferPanel* BuildShopOfferPanel(engine::Transform* parent) {
    auto* root = Node("ShopOfferPanel", parent);
    Place(root, {1, 0.5f}, {-110, 300}, {190, 180.0f * kOfferIcons + 20});
    // The icons are created before the panel component is added, and their return values are
    // dropped. The hierarchy is the only link between panel and icons made here.
    for (int i = 0; i < kOfferIcons; ++i) BuildOfferIcon(root->transform(), i);
    return root->AddComponent<ShopOfferPanel>();
}

ShopOfferWindow* BuildShopOfferWindow(engine::Transform* windows) {
    auto* window = MakeWindow<ShopOfferWindow>(windows, "Special offer");
    auto* root = window->transform();
    // Under the chrome: a tap beside the offer closes it.
    auto* backTap = Node("BackTap", root);
    Stretch(backTap);
    // A fully clear picture: it shows nothing but gives the button a surface to receive taps
    // across the whole window.
    AddImage(backTap, {0, 0, 0, 0});
    window->backTapCloseButton = backTap->AddComponent<engine::Button>();
    // The first sibling lies beneath all the others, so the card and the window's own buttons get
    // their taps before this layer does.
    backTap->transform()->SetAsFirstSibling();

    auto* card = Node("Offer", root);
    Place(card, {0.5f, 0.5f}, {0, -40}, {980, 1200});
    window->backImage = AddImage(card, kPanel);
    auto* title = Node("Title", card->transform());
    Place(title, {0.5f, 1}, {0, -20}, {900, 80});
    window->titleText = AddText(title, "", 52);
    auto* image = Node("Image", card->transform());
    Place(image, {0.5f, 1}, {0, -330}, {300, 300});
    window->itemImage = AddImage(image, engine::Color::White(), false);
    auto* big = Node("BigImage", card->transform());
    Place(big, {0.5f, 1}, {0, -330}, {700, 360});
    window->bigItemImage = AddImage(big, engine::Color::White(), false);
    // The big picture overlaps the normal one, as both hang 330 below the card's top. Only the
    // image component is turned off; the object stays active, so enabling the component is enough
    // to show it.
    window->bigItemImage->setEnabled(false);
    auto* description = Node("Description", card->transform());
    Place(description, {0.5f, 1}, {0, -540}, {900, 60});
    window->descriptionText = AddText(description, "", 34);

    auto* discount = Node("Discount", card->transform());
    Place(discount, {1, 1}, {-90, -90}, {150, 150});
    AddImage(discount, kDiscount, false);
    window->discountText = Label(discount->transform(), "", 44);
    window->discountPanel = discount;
    auto* profit = Node("Profit", card->transform());
    Place(profit, {0, 1}, {130, -90}, {220, 50});
    window->profitText = AddText(profit, "", 30);
    // The profit line starts inactive, while the discount panel above is left active. Code that
    // fills the window has to set the state of both to match the offer.
    profit->SetActive(false);

    auto* cells = ShopWindowBuilder::BuildPackCells(card->transform(), 980);
    // Places the row a second time to move it 30 below the centre. The size stays what
    // `BuildPackCells` chose: a width of 980 less 40 gives 940. The cells are not stored in the
    // window and are reached through the hierarchy.
    Place(cells, {0.5f, 0.5f}, {0, -30}, {940, 160});

    auto* timer = Node("Timer", card->transform());
    Place(timer, {0.5f, 0}, {0, 330}, {360, 60});
    AddImage(timer, kButtonDark, false);
    window->timerImage = timer;
    window->timerText = Label(timer->transform(), "", 36);

    auto* priceBack = Node("PriceBack", card->transform());
    Place(priceBack, {0.5f, 0}, {0, 20}, {940, 290});
    window->priceBackImage = AddImage(priceBack, kWindowBack, false);

    // Real money: the store's button and the struck-out old price.
    auto* price = MakeButton("PurchaseButtonPrice", priceBack->transform(), "", {0.5f, 0}, {-230, 30}, {420, 120},
                             kButton, 44);
    // The two purchase buttons stand side by side: their centres are 460 apart and each is 420
    // wide, so 40 remains between them. This field takes the object, while the `Button` itself
    // goes to the store component below.
    window->purchaseButtonPrice = price->gameObject();
    window->priceText = Label(price->transform(), "", 44);
    auto* store = price->gameObject()->AddComponent<StorePurchaseButton>();
    store->button = price;
    // The window and the store component share one label, so the text written last by either is
    // the one the player sees.
    store->priceText = window->priceText;
    window->storeButton = store;
    auto* oldPrice = Node("OldPrice", priceBack->transform());
    Place(oldPrice, {0.5f, 0}, {-230, 180}, {300, 50});
    window->oldPriceText = AddText(oldPrice, "", 34);
    oldPrice->SetActive(false);

    // In-game currency: the discounted cost on the button, the full cost above it.
    auto* cost = MakeButton("PurchaseButtonCost", priceBack->transform(), "", {0.5f, 0}, {230, 30}, {420, 120},
                            kButton, 44);
    window->purchaseButtonCost = cost;
    // `PriceLine` needs the address of a plain pointer, which a `Ref` field doesn't offer, so the
    // image passes through a local variable.
    engine::Image* costIcon = nullptr;
    window->costText = PriceLine("Cost", cost->transform(), {0, 0}, &costIcon);
    window->costImage = costIcon;
    engine::Image* oldCostIcon = nullptr;
    // Anchored to the middle of the strip, unlike the buttons, which are anchored to its bottom.
    // The strip is 290 high, so y = 60 means 205 above the bottom edge, over the button placed at
    // 30.
    window->oldCostText = PriceLine("OldCost", priceBack->transform(), {230, 60}, &oldCostIcon);
    window->oldCostImage = oldCostIcon;

    window->infoButton = MakeButton("InfoButton", card->transform(), "i", {0, 1}, {60, -60}, {70, 70}, kButtonDark, 40);
    window->showOneByOneAnim = card->AddComponent<ShowOneByOneAnim>();
    return window;
}

// Builds the popup as a canvas of its own: the controller is on the root and the window on a
// child. Everything starts hidden or inactive, and the controller's open and update calls bring up
// what is needed.
RewardAdWorldPromoWindowController* BuildRewardAdWorldPromo(engine::Transform* parent) {
    auto* root = parent ? Node("RewardAdWorldPromo", parent) : engine::CreateUIObject("RewardAdWorldPromo");
    root->AddComponent<engine::Canvas>()->setRenderMode(engine::RenderMode::WorldSpace);
    // All placements below are in these canvas units, so the size in the world depends on the
    // scale alone: 700 units at 0.002 are 1.4 m of height.
    engine::RectOf(root)->setSizeDelta({600, 700});
    // Canvas units to metres: the popup is 1.2 m wide above its object.
    root->transform()->setLocalScale({0.002f, 0.002f, 0.002f});
    HiddenGroup(root);
    auto* controller = root->AddComponent<RewardAdWorldPromoWindowController>();
    controller->showable = root->GetComponent<ShowableComponent>();
    auto* look = root->AddComponent<AlwaysLookAtCamera>();
    // Off to match the hidden popup. `OpenWindow` turns it on and `CloseWindow` turns it off
    // again, so a closed popup doesn't keep turning to the camera.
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
    // The single reward and the grid share the centre at y = 80 and belong to the two forms of
    // `UpdateContent`. Both start inactive, so nothing overlaps before content is set.
    single->SetActive(false);

    auto* grid = Node("Rewards", windowGo->transform());
    Place(grid, {0.5f, 0.5f}, {0, 80}, {330, 220});
    window->rewardsGrid = grid;
    for (int i = 0; i < kPromoRewards; ++i) {
        auto* cell = Node("Reward" + std::to_string(i), grid->transform());
        // The remainder gives the column and the quotient the row: cell 4 is in column 1 of row 1
        // and goes to (165, -165). Steps of 110 leave 10 between cells of 100.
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
        // The cells are inactive on their own as well as through the grid, so a reward is visible
        // only when both its cell and the grid are activated.
        cell->SetActive(false);
    }
    grid->SetActive(false);

    // The narrow button leaves room for the free button: it spans -270 to -10, and the free one 10
    // to 270. The second is centred and 400 wide, from -200 to 200, so it would overlap the free
    // button and suits a popup where watching stands alone.
    window->rewardedButton = PromoWatchButton("RewardedButton", windowGo->transform(), {-140, 40}, {260, 100});
    window->rewardedButtonOne = PromoWatchButton("RewardedButtonOne", windowGo->transform(), {0, 40}, {400, 100});

    window->freeButton = MakeButton("FreeButton", windowGo->transform(), "Free", {0.5f, 0}, {140, 40}, {260, 100},
                                    kButton, 40);
    window->freeButtonText = window->freeButton->GetComponentInChildren<engine::Text>(true);
    window->freeButton->gameObject()->SetActive(false);

    // Purchase and description form a second row at y = 150, which is 10 above the 100-high
    // buttons placed at y = 40. The four side-by-side buttons can therefore be active together.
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
    // The button's own label doubles as the count. `Cost` adds only an icon, so this search has no
    // other text to find.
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
