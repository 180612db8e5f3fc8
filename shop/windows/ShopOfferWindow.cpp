/*
 * Fills and runs a window that sells one shop item at an offer's discount, through the store or
 * for an in-game resource. OpenWindowData copies the item and offer into the window, fills the
 * views and then asks WindowManager to open it. OpenWindow starts the second tick and the delay on
 * the back button, and CloseWindow stops both. Either purchase path runs a closure with its own
 * copy of the item, tab and scale; on success it hides the offer and closes the window if that
 * product is still shown.
 */
#include "shop/windows/ShopOfferWindow.h"

#include "core/flow/UnixTime.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/offers/ShopOfferWindowManager.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/windows/ShopPackViews.h"
#include "shop/windows/ShopWindowItemBigItems.h"
#include "shop/windows/StorePurchaseBinding.h"
#include "shop/windows/TransferToShopWindow.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/styles/WindowColors.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

#include <cmath>
#include <string>

namespace qel {
namespace {

constexpr const char* kWindowName = "ShopOfferWindow";

void SetSprite(engine::Image* image, int resourceId) {
    if (!image) return;
    // An id without a sprite clears the name, so the icon of an earlier resource does not stay
    // behind.
    auto sprite = SpriteManager::GetEntitySprite(resourceId);
    image->sprite = sprite ? sprite->name : std::string();
}

bool OpensClass(const ShopWindowTabItemData& data) {
    for (const auto& [type, id] : data.AdditionalPurchaseId)
        if (type == AdditionalPurchaseType::OpenClass) return true;
    return false;
}

// Closes the offer window only while it still shows that product.
void CloseIfShowing(const std::string& productId) {
    auto* window = WindowManager::GetWindow<ShopOfferWindow>(WindowType::ShopOfferWindow);
    // The product check matters when the window was refilled while a purchase was pending: buying
    // A after B has taken its place leaves B open.
    if (window && window->data.ProductId == productId && WindowManager::IsWindowOpen(WindowType::ShopOfferWindow))
        WindowManager::CloseWindow(WindowType::ShopOfferWindow);
}

}  // namespace

void ShopOfferWindow::Initialization(qel::WindowType windowType) {
    // OpenWindowData calls this on every opening, so a repeat call returns before the buttons are
    // wired and the cells collected again.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* b = backTapCloseButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { WindowManager::CloseWindow(this); });
    }
    items = ShopPackViews::Cells(gameObject(), false);
    if (auto* b = purchaseButtonCost.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnPurchaseButtonCostClick(); });
    }
    if (auto* b = infoButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnInfoButtonClick(); });
    }
    StorePurchaseBinding::Wire(storeButton.get(), this);
}

void ShopOfferWindow::OnDestroy() {
    CancelFade();
    FrameUpdateEvent::OnSecondTick.Remove(this);
    WindowBase::OnDestroy();
}

void ShopOfferWindow::OpenWindowData(const ShopWindowTabItemData& shopWindowTabItemData,
                                     const ShopOfferWindowData& shopOfferWindowData, ShopWindowTabType tabType,
                                     float showTime) {
    Initialization(WindowType::ShopOfferWindow);
    data = shopWindowTabItemData;
    offerData = shopOfferWindowData;
    currTabType = tabType;
    currShowTime = showTime;
    // Kept in a field because the purchase closures must deliver at the same scale the cells show.
    scaleCount = data.NeedScale ? ShopWindowManager::GetScale(data.ScaleByQuest) : 1;
    SetTitle(data.Title);
    SetImage(data.Sprite);
    SetDescription(data.Description);
    SetDiscount(offerData.DiscountPercent);
    ShopPackViews::Fill(items, data.PackIdCount, scaleCount);
    ShopPackViews::UpdateBigStyle(data.BigItemStyle, itemImage.get(), bigItemImage.get(), backImage.get(), nullptr,
                                  items, false);
    // An all-zero colour means no override, and the image keeps the tint it has.
    if (auto* back = priceBackImage.get(); back && !(data.BigItemStyle.BackColor == Color32{}))
        back->color = ToEngineColor(data.BigItemStyle.BackColor);
    UpdateTimer();
    // The two buttons are decided separately, so an item with both a store id and a positive cost
    // shows both. The Android id alone decides the store side, though the Apple id is passed along
    // with it.
    if (auto* go = purchaseButtonPrice.get()) go->SetActive(!data.AndroidProductId.empty());
    if (auto* b = purchaseButtonCost.get()) b->gameObject()->SetActive(data.Cost.Count > 0);
    if (auto* b = infoButton.get()) b->gameObject()->SetActive(OpensClass(data));
    if (!data.AndroidProductId.empty())
        StorePurchaseBinding::SetProducts(storeButton.get(), data.AndroidProductId, data.AppleProductId);
    UpdatePrices();
    // Opened last, so that OpenWindow finds offerData already set when it decides whether to tick.
    WindowManager::OpenWindow(WindowType::ShopOfferWindow);
}

void ShopOfferWindow::UpdateTimer() {
    const bool timed = !offerData.ShowOnlyWindow && offerData.ShowTime > 0;
    if (auto* go = timerImage.get()) go->SetActive(timed);
    // Time left is the show length plus the start minus now: a 3600 second show that began 600
    // seconds ago has 3000 left. The clock values are subtracted before the cast because Unix
    // seconds have ten digits, more than a float holds exactly. A negative result is raised to
    // zero below.
    leftTime = offerData.ShowTime + static_cast<float>(ShopOfferWindowManager::GetStartTimeOffer(data.ProductId) -
                                                       UnixTime::TimeSecondsUtc());
    if (leftTime <= 0) leftTime = 0;
    if (auto* t = timerText.get()) t->text = TextFormater::SecondsFormaterSmart(leftTime, true);
}

// Runs when the window is filled and again from OnProductFetched, so an old price that was missing
// at first can appear later.
void ShopOfferWindow::UpdatePrices() {
    if (!data.AndroidProductId.empty())
        if (auto* t = oldPriceText.get()) {
            // Hidden until the store has a price, and for discounts that leave no sensible old price.
            const auto* store = storeButton.get();
            const auto old = store ? store->OldPriceText(offerData.DiscountPercent) : std::nullopt;
            t->gameObject()->SetActive(old.has_value());
            if (old) t->text = *old;
        }
    if (data.Cost.Count > 0) {
        if (auto* t = costText.get()) t->text = std::to_string(GetDiscountCost());
        if (auto* t = oldCostText.get()) t->text = TextFormater::CountTextToThousand(data.Cost.Count);
        SetSprite(costImage.get(), data.Cost.ResourceType);
        SetSprite(oldCostImage.get(), data.Cost.ResourceType);
    }
}

// The label, the wallet check and the captured price all take their figure from here, which keeps
// the price shown and the price charged the same.
int ShopOfferWindow::GetDiscountCost() const {
    if (offerData.DiscountPercent == 0) return data.Cost.Count;
    return ShopWindowManager::DiscountCost(data.Cost.Count, offerData.DiscountPercent);
}

void ShopOfferWindow::OpenWindow() {
    Show();
    if (auto* anim = showOneByOneAnim.get()) anim->Show();
    FrameUpdateEvent::OnSecondTick.Remove(this);
    // An offer without a show time must not tick: with a start time in the past its time left
    // would be zero, and OnSecondTick would close the window at once.
    if (!offerData.ShowOnlyWindow && offerData.ShowTime != 0)
        FrameUpdateEvent::OnSecondTick.Add(this, [this] { OnSecondTick(); });
    // A tap that opened the window must not also close it.
    if (auto* b = backTapCloseButton.get()) b->setInteractable(false);
    // A reopening within the delay has to drop the earlier timer, or that one would enable the
    // button too soon.
    CancelFade();
    engine::Ref<ShopOfferWindow> self(this);
    fadeButtonDelay_ = engine::Timers::After(FadeButtonDelay, [self] {
        if (auto* window = self.get()) {
            // The timer has fired, so its id is forgotten; CancelFade takes zero to mean that
            // nothing is pending.
            window->fadeButtonDelay_ = 0;
            if (auto* b = window->backTapCloseButton.get()) b->setInteractable(true);
        }
    });
}

void ShopOfferWindow::CloseWindow() {
    Hide();
    if (auto* anim = showOneByOneAnim.get()) anim->Hide();
    CancelFade();
    FrameUpdateEvent::OnSecondTick.Remove(this);
}

void ShopOfferWindow::CancelFade() {
    if (fadeButtonDelay_ != 0) engine::Timers::Cancel(fadeButtonDelay_);
    fadeButtonDelay_ = 0;
}

void ShopOfferWindow::OnSecondTick() {
    UpdateTimer();
    if (leftTime > 0) return;
    // Unsubscribed before the close request, so that a further tick cannot ask for a second close.
    FrameUpdateEvent::OnSecondTick.Remove(this);
    WindowManager::CloseWindow(this);
}

void ShopOfferWindow::OnPurchaseButtonCostClick() {
    const int price = GetDiscountCost();
    const int costId = data.Cost.ResourceType;
    // This check only chooses which window comes next. The payment is made later, in the confirm
    // closure, because the wallet may change while the dialog is open.
    if (!Stock::IsEnough(costId, price)) {
        if (auto* transfer = TransferToShopWindow::Instance())
            transfer->ShowTransferToShop([] { TransferToShopWindow::OpenGemPacks(); }, {}, costId, price);
        return;
    }
    auto* confirm = WindowConfirm::Instance();
    if (!confirm) return;
    // The dialog lists the item itself first and then its pack entries. A fractional count is
    // rounded up, so 2.5 is listed as 3.
    OrderedMap<int, int> contents{{data.Id, static_cast<int>(std::ceil(data.Count))}};
    contents.insert(contents.end(), data.PackIdCount.begin(), data.PackIdCount.end());
    confirm->ShowWindowConfirm(CaptureConfirm(), {}, "", contents, costId, price,
                               ShopWindowManager::GetTabName(currTabType));
}

// The closure holds no pointer to the window and can therefore outlive it, which is why closing
// goes through the lookup in CloseIfShowing. The discounted price is worked out when the closure
// is made, not when the player confirms.
std::function<void()> ShopOfferWindow::CaptureConfirm() const {
    return [tab = currTabType, item = data, price = GetDiscountCost(), scale = scaleCount] {
        // Paid first: nothing is granted, recorded, saved or sent when the wallet falls short.
        if (!ShopWindowManager::ConfirmBigCostPurchase(tab, item, price, scale, true, kWindowName)) return;
        ShopOfferWindowManager::HideOfferItem(item.ProductId);
        CloseIfShowing(item.ProductId);
    };
}

void ShopOfferWindow::OnConfirmPurchase() { CaptureConfirm()(); }

std::function<void()> ShopOfferWindow::CapturePurchase() const {
    return [tab = currTabType, item = data, scale = scaleCount] {
        // No price is captured here, unlike in CaptureConfirm, as the payment belongs to the
        // store. When delivery returns false, the offer stays listed and the window stays open.
        if (!ShopWindowManager::DeliverBigPricePurchase(tab, item, scale, true, kWindowName)) return;
        ShopOfferWindowManager::HideOfferItem(item.ProductId);
        CloseIfShowing(item.ProductId);
    };
}

void ShopOfferWindow::OnPurchaseSucceeded() { CapturePurchase()(); }

void ShopOfferWindow::OnProductFetched() { UpdatePrices(); }

void ShopOfferWindow::OnInfoButtonClick() {
    // The class it opens has no page to show yet.
}

void ShopOfferWindow::SetTitle(const std::string& title) {
    if (auto* t = titleText.get()) t->text = title;
}

void ShopOfferWindow::SetImage(const std::string& sprite) {
    // An empty name leaves the image alone, whereas the title and description are overwritten even
    // with empty text.
    if (auto* image = itemImage.get(); image && !sprite.empty()) image->sprite = sprite;
}

void ShopOfferWindow::SetDescription(const std::string& text) {
    if (auto* t = descriptionText.get()) t->text = text;
}

void ShopOfferWindow::SetDiscount(int discount) {
    if (auto* t = discountText.get()) t->text = std::to_string(discount) + "%";
    if (auto* panel = discountPanel.get()) panel->SetActive(discount != 0);
}

}  // namespace qel
