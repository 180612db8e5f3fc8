/*
 * Shows a counted resource and leaves its sale to the store button, which Init wires and gives the
 * product ids for both platforms. A fetched product only triggers UpdateItem.
 */
#include "shop/windows/ShopWindowItemPrice.h"

#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/store/StorePurchaseButton.h"
#include "shop/windows/StorePurchaseBinding.h"

namespace qel {

void ShopWindowItemPrice::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    ShopWindowItemBase::Init(tabType, shopWindowTabItemData);
    SetTitle(data_.Title);
    SetDescription(TextFormater::CountTextToThousand(GetCount()));
    SetImage(data_.Sprite);
    SetBonusX2(GetCount());
    StorePurchaseBinding::Wire(storeButton.get(), this);
    StorePurchaseBinding::SetProducts(storeButton.get(), data_.AndroidProductId, data_.AppleProductId);
}

// Stands in for the base pass and touches the badge alone, for records that ask for it.
void ShopWindowItemPrice::UpdateItem() {
    if (data_.NeedBonusX2) CheckBonusX2();
}

void ShopWindowItemPrice::OnProductFetched() { UpdateItem(); }

// Copies the tab and record, so the delivery does not depend on this view still existing.
std::function<void()> ShopWindowItemPrice::CapturePurchase() const {
    return [tab = currTabType_, data = data_] { ShopWindowManager::DeliverPricePurchase(tab, data, "ShopWindow"); };
}

}  // namespace qel
