/*
 * Answers at once, inside the call: a fetch yields no product, and a purchase is reported to
 * `StoreManager` as failed.
 */
#include "shop/store/DesktopStoreProvider.h"

#include "shop/store/StoreManager.h"

namespace qel {

void DesktopStoreProvider::FetchProduct(const std::string& /*productId*/, FetchResult onFetched) {
    if (onFetched) onFetched(std::nullopt);
}

void DesktopStoreProvider::Purchase(const std::string& productId) {
    StoreManager::ReportPurchase(productId, StorePurchaseResult::Failed);
}

}  // namespace qel
