/*
 * Shows a pack whose price comes from the store and hands the store button a delivery to run on
 * success. Init wires the button and draws the pack at scale 1; the store's price arrives later
 * through OnProductFetched, and UpdateItem refreshes the scale, the button and the old price. The
 * last fetched price stays in storePrice_, so the old price can be redrawn without asking the
 * store again.
 */
#include "shop/windows/ShopWindowItemBigPrice.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/windows/StorePurchaseBinding.h"
#include "shop/windows/ShopPackViews.h"
#include "shop/windows/ShopWindowItemBigItems.h"

#include <fmt/format.h>

namespace qel {

void ShopWindowItemBigPrice::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    ShopWindowItemBase::Init(tabType, shopWindowTabItemData);
    items = ShopPackViews::Cells(gameObject(), true);
    scaleCount = 1;
    StorePurchaseBinding::Wire(storeButton.get(), this);
    StorePurchaseBinding::SetProducts(storeButton.get(), data_.AndroidProductId, data_.AppleProductId);
    UpdatePack();
    UpdateOldPrice();
    SetTitle(data_.Title);
    SetDescription(data_.Description);
    SetImage(data_.Sprite);
    SetProfit(data_.ProfitPercent);
    ShopPackViews::UpdateBigStyle(data_.BigItemStyle, itemImage.get(), bigItemImage.get(), backImage.get(),
                                  plusImage.get(), items, false);
}

void ShopWindowItemBigPrice::UpdatePack() { ShopPackViews::Fill(items, data_.PackIdCount, scaleCount); }

void ShopWindowItemBigPrice::UpdateOldPrice() {
    auto* t = oldPriceText.get();
    if (!t) return;
    // Hidden until the store has a price, and for discounts that leave no sensible old price.
    const auto old = storePrice_ ? ShopWindowManager::OldPrice(*storePrice_, data_.DiscountPercent) : std::nullopt;
    t->gameObject()->SetActive(old.has_value());
    if (old) t->text = fmt::format("{0:.2f}", *old);
}

void ShopWindowItemBigPrice::OnProductFetched(double price) {
    storePrice_ = price;
    UpdateOldPrice();
}

// Without a price at the store, storePrice_ keeps what it had and the old price is left alone.
void ShopWindowItemBigPrice::OnProductFetched() {
    if (auto* store = storeButton.get(); store && store->HasPrice()) OnProductFetched(store->Price());
}

void ShopWindowItemBigPrice::UpdateItem() {
    CheckVisible();
    CheckBonusX2();
    if (data_.NeedScale) {
        scaleCount = ShopWindowManager::GetScale(data_.ScaleByQuest);
        UpdatePack();
    }
    if (auto* store = storeButton.get()) store->UpdateView();
    UpdateOldPrice();
}

// Captures by value and not through this, so the delivery works after the view is gone. A pack
// pressed at scale 2 is delivered at 2 even if UpdateItem has since raised scaleCount to 3.
std::function<void()> ShopWindowItemBigPrice::CapturePurchase() const {
    return [tab = currTabType_, data = data_, scale = scaleCount] {
        ShopWindowManager::DeliverBigPricePurchase(tab, data, scale, false, "ShopWindow");
    };
}

}  // namespace qel
