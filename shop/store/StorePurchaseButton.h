#pragma once
// The button of a real-money item: carries the item's two store ids, fetches the product's
// price when enabled, and runs one purchase at a time through `StoreManager`. Without a store,
// or before a price came, it reads as unavailable and a press does nothing.
#include "engine/Object.h"
#include "shop/store/StoreManager.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;

class StorePurchaseButton : public engine::Component {
public:
    static constexpr const char* UnavailableText = "Unavailable";

    engine::Ref<engine::Button> button;
    engine::Ref<ButtonActive> buttonActive;
    engine::Ref<engine::Text> priceText;

    std::string AndroidProductId;
    std::string AppleProductId;

    // Called at press time; what it returns runs once when the store answers, so it must carry
    // the item, offer and scale shown at that moment, not read them later.
    std::function<StorePurchaseCallbacks()> preparePurchase;
    std::function<void()> onProductFetched;

    // Drops the old price and fetches the new product's price.
    void SetProductIds(const std::string& androidProductId, const std::string& appleProductId);
    const std::string& ProductId() const { return productId_; }

    bool HasPrice() const { return product_.has_value(); }
    double Price() const { return product_ ? product_->price : 0.0; }
    const std::string& PriceText() const;
    // The struck-out price before a discount: only with a fetched price and 0 < percent < 100.
    std::optional<std::string> OldPriceText(int discountPercent) const;
    // A store, a price and no purchase pending.
    bool CanPress() const;

    void OnClick();
    void UpdateView();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Hook();
    void FetchPrice();

    std::string productId_;
    std::optional<StoreProduct> product_;
    unsigned fetchGeneration_ = 0;
    bool hooked_ = false;
};

}  // namespace qel
