/*
 * Gives a store button its new product ids before toggling its object, so the price fetch that the
 * toggle starts uses them.
 */
#include "shop/windows/StorePurchaseBinding.h"

#include "engine/World.h"

namespace qel {

void StorePurchaseBinding::SetProducts(StorePurchaseButton* store, const std::string& androidProductId,
                                       const std::string& appleProductId) {
    if (!store) return;
    store->SetProductIds(androidProductId, appleProductId);
    store->gameObject()->SetActive(false);
    store->gameObject()->SetActive(true);
}

}  // namespace qel
