/*
 * Shows a pack's contents and price, and turns a press into a confirmed purchase. Init fills the
 * view from the record at scale 1; UpdateItem then recomputes what can change: the scale, the
 * discounted price and the old price beside it. A press passes the wallet check, a check of the
 * pack's entries and the dialog, and ShopWindowManager makes the purchase from the dialog's
 * callback. GetDiscountCost supplies the price for both UpdateItem and the press.
 */
#include "shop/windows/ShopWindowItemBigCost.h"

#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/windows/ShopPackViews.h"
#include "shop/windows/ShopWindowItemBigItems.h"
#include "shop/windows/TransferToShopWindow.h"
#include "ui/dialogs/WindowConfirm.h"

#include <string>

namespace qel {

void ShopWindowItemBigCost::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    ShopWindowItemBase::Init(tabType, shopWindowTabItemData);
    items = ShopPackViews::Cells(gameObject(), false);
    // Drops the scale of an earlier Init, so the cells are filled at scale 1 until UpdateItem
    // reads the current one.
    scaleCount = 1;
    UpdatePack();
    SetTitle(data_.Title);
    SetImage(data_.Sprite);
    if (auto* b = purchaseButton.get()) {
        // Removing this view's handler first keeps a second Init from making one press run the
        // purchase twice.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnPurchaseButtonClick(); });
    }
    if (auto* t = priceText.get()) t->text = TextFormater::CountTextToThousand(data_.Cost.Count);
    if (auto* image = costImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(data_.Cost.ResourceType);
        image->sprite = sprite ? sprite->name : std::string();
    }
    ShopPackViews::UpdateBigStyle(data_.BigItemStyle, itemImage.get(), bigItemImage.get(), backImage.get(),
                                  plusImage.get(), items, true);
    if (auto* info = infoButton.get()) {
        info->onClick.Remove(this);
        info->onClick.Add(this, [this] { OnInfoButtonClick(); });
        bool openClass = false;
        for (const auto& [type, id] : data_.AdditionalPurchaseId)
            if (type == AdditionalPurchaseType::OpenClass) openClass = true;
        // One OpenClass entry among the additional purchases is enough to show the button.
        info->gameObject()->SetActive(openClass);
    }
}

int ShopWindowItemBigCost::GetDiscountCost() const {
    // No offer and an offer of 0 both mean the full cost.
    const auto discount = ShopWindowManager::ShownOfferDiscount(data_.ProductId);
    if (!discount || *discount == 0) return data_.Cost.Count;
    return ShopWindowManager::DiscountCost(data_.Cost.Count, *discount);
}

void ShopWindowItemBigCost::OnInfoButtonClick() {
    // Nothing to show yet for the class it opens.
}

void ShopWindowItemBigCost::UpdatePack() { ShopPackViews::Fill(items, data_.PackIdCount, scaleCount); }

void ShopWindowItemBigCost::OnPurchaseButtonClick() {
    // Read once, so the wallet check, the dialog and the purchase share one number even if the
    // offer changes while the dialog is open.
    const int price = GetDiscountCost();
    const int costId = data_.Cost.ResourceType;
    if (!Stock::IsEnough(costId, price)) {
        if (auto* transfer = TransferToShopWindow::Instance())
            transfer->ShowTransferToShop([] { TransferToShopWindow::OpenGemPacks(); }, {}, costId, price);
        return;
    }
    // One entry that scales to 0 or less stops the whole purchase before the dialog opens.
    for (const auto& [id, count] : data_.PackIdCount)
        if (ShopWindowManager::PackEntryCount(id, count, scaleCount) <= 0) {
            engine::Log::Error("ShopWindowItemBigCost => OnPurchaseButtonClick: {0} gives nothing of {1}",
                               data_.ProductId, id);
            return;
        }
    auto* confirm = WindowConfirm::Instance();
    if (!confirm) return;
    OrderedMap<int, int> contents{{data_.Id, GetCount()}};
    contents.insert(contents.end(), data_.PackIdCount.begin(), data_.PackIdCount.end());
    // Price, pack and scale as the player saw them when pressing.
    engine::Ref<ShopWindowItemBigCost> self(this);
    const auto tab = currTabType_;
    const auto data = data_;
    const float scale = scaleCount;
    confirm->ShowWindowConfirm(
        [self, tab, data, price, scale] {
            // The purchase needs only the captured copies; self serves the refresh, which is
            // skipped when the view is gone by then.
            ShopWindowManager::ConfirmBigCostPurchase(tab, data, price, scale, false, "ShopWindow");
            if (auto* view = self.get()) view->UpdateItem();
        },
        {}, "", contents, costId, price, ShopWindowManager::GetTabName(tab));
}

void ShopWindowItemBigCost::UpdateItem() {
    if (data_.NeedScale) {
        scaleCount = ShopWindowManager::GetScale(data_.ScaleByQuest);
        UpdatePack();
    }
    const auto discount = ShopWindowManager::ShownOfferDiscount(data_.ProductId);
    if (auto* old = oldPrice.get()) old->SetActive(discount.has_value());
    // Replaces the full cost that Init wrote with the price a press would charge now.
    if (auto* t = priceText.get()) t->text = std::to_string(GetDiscountCost());
    if (discount && *discount != 0) {
        if (auto* image = oldCostImage.get()) {
            auto sprite = SpriteManager::GetEntitySprite(data_.Cost.ResourceType);
            image->sprite = sprite ? sprite->name : std::string();
        }
        if (auto* t = oldCostPriceText.get()) t->text = std::to_string(data_.Cost.Count);
    }
    ShopWindowItemBase::UpdateItem();
}

}  // namespace qel
