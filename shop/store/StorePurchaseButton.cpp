/*
 * Ties one button to one store product. Enabling the component or setting new ids starts a price
 * fetch, and its answer fills `product_`, from which the view and `CanPress` are worked out. A
 * press collects the caller's callbacks, wraps each so that the view refreshes after it, and hands
 * them to `StoreManager`. The view is not polled, so a change of state shows only after
 * `UpdateView` runs.
 */
#include "shop/store/StorePurchaseButton.h"

#include "engine/ui/UI.h"
#include "ui/widgets/Controls.h"

#include <fmt/format.h>

#include <utility>

namespace qel {

void StorePurchaseButton::Hook() {
    // Builders wire the button after the component woke, so every entry point tries.
    if (hooked_) return;
    if (auto* b = button.get()) {
        b->onClick.Add(this, [this] { OnClick(); });
        hooked_ = true;
    }
}

void StorePurchaseButton::Awake() { Hook(); }

void StorePurchaseButton::OnEnable() {
    Hook();
    FetchPrice();
}

void StorePurchaseButton::OnDestroy() {
    if (auto* b = button.get()) b->onClick.RemoveOwner(this);
}

void StorePurchaseButton::SetProductIds(const std::string& androidProductId, const std::string& appleProductId) {
    AndroidProductId = androidProductId;
    AppleProductId = appleProductId;
    Hook();
    FetchPrice();
}

const std::string& StorePurchaseButton::PriceText() const {
    static const std::string none;
    return product_ ? product_->priceText : none;
}

std::optional<std::string> StorePurchaseButton::OldPriceText(int discountPercent) const {
    // At 100 the division has no answer, and beyond it the old price would be negative.
    if (!product_ || discountPercent <= 0 || discountPercent >= 100) return std::nullopt;
    // For example, 4.99 at 50 percent gives 4.99 / 0.5 + 0.01 = 9.99. The result is a bare number
    // without the currency that `priceText` carries.
    const double old = product_->price / ((100.0 - discountPercent) / 100.0) + 0.01;
    return fmt::format("{:.2f}", old);
}

bool StorePurchaseButton::CanPress() const {
    return product_.has_value() && !productId_.empty() && StoreManager::IsAvailable() &&
           !StoreManager::HasPendingPurchase();
}

void StorePurchaseButton::FetchPrice() {
    productId_ = StoreManager::ProductIdFor(AndroidProductId, AppleProductId);
    // Cleared before the view updates, so the old price can't be shown or pressed under the new id
    // while the fetch runs.
    product_.reset();
    // Raised before the fetch starts, since the answer may arrive inside the call and must already
    // match.
    const unsigned generation = ++fetchGeneration_;
    UpdateView();
    if (productId_.empty()) return;
    engine::Ref<StorePurchaseButton> self(this);
    StoreManager::FetchProduct(productId_, [self, generation](std::optional<StoreProduct> product) {
        // A late answer for ids replaced since is dropped.
        if (!self || self->fetchGeneration_ != generation) return;
        self->product_ = std::move(product);
        self->UpdateView();
        if (self->product_ && self->onProductFetched) self->onProductFetched();
    });
}

void StorePurchaseButton::OnClick() {
    if (!CanPress()) return;
    StorePurchaseCallbacks callbacks = preparePurchase ? preparePurchase() : StorePurchaseCallbacks{};
    engine::Ref<StorePurchaseButton> self(this);
    auto refresh = [self] {
        if (self) self->UpdateView();
    };
    // The refresh comes after the caller's callback, when `StoreManager` has already cleared the
    // request, so the button can become pressable again. An empty callback still gets the refresh.
    auto chain = [refresh](std::function<void()> f) {
        return [refresh, f = std::move(f)] {
            if (f) f();
            refresh();
        };
    };
    callbacks.onSucceeded = chain(std::move(callbacks.onSucceeded));
    callbacks.onFailed = chain(std::move(callbacks.onFailed));
    callbacks.onRestored = chain(std::move(callbacks.onRestored));
    // Disables the button while the request is pending; if the answer came during the call, this
    // just shows the settled state again.
    if (StoreManager::Purchase(productId_, std::move(callbacks))) UpdateView();
}

void StorePurchaseButton::UpdateView() {
    const bool canPress = CanPress();
    if (auto* t = priceText.get()) t->text = product_ ? product_->priceText : UnavailableText;
    if (auto* a = buttonActive.get()) a->ActiveButton(canPress);
    if (auto* b = button.get()) b->setInteractable(canPress);
}

}  // namespace qel
