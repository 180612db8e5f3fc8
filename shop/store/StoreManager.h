#pragma once
// The one door to the store. It holds a replaceable provider (the desktop one by default) and
// at most one purchase request; an outcome is delivered once, to the callbacks the request was
// made with, and an outcome nobody asked for grants nothing.
#include "shop/store/IStoreProvider.h"

#include <functional>
#include <memory>
#include <string>

namespace qel {

// What one purchase request runs when the store answers; built by the caller at press time so
// it carries what was on screen then.
struct StorePurchaseCallbacks {
    std::function<void()> onSucceeded;
    std::function<void()> onFailed;
    // A restore grants nothing: consumables are not restored.
    std::function<void()> onRestored;
};

class StoreManager {
public:
    static bool IsAvailable();
    // The id the current store knows an item by.
    static std::string ProductIdFor(const std::string& androidProductId, const std::string& appleProductId);
    static void FetchProduct(const std::string& productId, IStoreProvider::FetchResult onFetched);
    // False, and nothing asked of the store, without a store, for an empty id, or while another
    // purchase is pending.
    static bool Purchase(const std::string& productId, StorePurchaseCallbacks callbacks);
    static bool HasPendingPurchase();
    static const std::string& PendingProductId();

    // Providers report here.
    static void ReportPurchase(const std::string& productId, StorePurchaseResult result);

    // Null puts the desktop provider back.
    static void SetProvider(std::shared_ptr<IStoreProvider> provider);
    static IStoreProvider& Provider();
};

}  // namespace qel
