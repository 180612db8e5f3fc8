/*
 * Keeps the provider and the single purchase slot in one global state that the static methods
 * share. A purchase fills the slot, goes to the provider and comes back through `ReportPurchase`,
 * which empties the slot and runs the callback matching the result. Until that report, or a change
 * of provider, further purchases are refused. Price fetches bypass the slot, so they can run while
 * a purchase is pending.
 */
#include "shop/store/StoreManager.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "shop/store/DesktopStoreProvider.h"

#include <optional>
#include <utility>

namespace qel {
namespace {

struct PendingPurchase {
    std::string productId;
    StorePurchaseCallbacks callbacks;
};

struct StoreState {
    std::shared_ptr<IStoreProvider> provider;
    std::optional<PendingPurchase> pending;
};
StoreState& S() { return engine::Global<StoreState>(); }

const char* ResultName(StorePurchaseResult r) {
    switch (r) {
        case StorePurchaseResult::Succeeded: return "Succeeded";
        case StorePurchaseResult::Failed: return "Failed";
        case StorePurchaseResult::Restored: return "Restored";
    }
    return "?";
}

}  // namespace

void StoreManager::SetProvider(std::shared_ptr<IStoreProvider> provider) {
    auto& s = S();
    s.provider = std::move(provider);
    // The pending request goes with the old provider, and none of its callbacks run.
    s.pending.reset();
}

IStoreProvider& StoreManager::Provider() {
    auto& s = S();
    // Created on first use, and again after `SetProvider` was given null, so the returned
    // reference has an object behind it.
    if (!s.provider) s.provider = std::make_shared<DesktopStoreProvider>();
    return *s.provider;
}

bool StoreManager::IsAvailable() { return Provider().IsAvailable(); }

std::string StoreManager::ProductIdFor(const std::string& androidProductId, const std::string& appleProductId) {
    return Provider().Platform() == StorePlatform::Apple ? appleProductId : androidProductId;
}

void StoreManager::FetchProduct(const std::string& productId, IStoreProvider::FetchResult onFetched) {
    if (productId.empty() || !IsAvailable()) {
        if (onFetched) onFetched(std::nullopt);
        return;
    }
    Provider().FetchProduct(productId, std::move(onFetched));
}

bool StoreManager::HasPendingPurchase() { return S().pending.has_value(); }

// The reference points into the pending request, so copy the id if it is needed after the request
// ends.
const std::string& StoreManager::PendingProductId() {
    static const std::string none;
    const auto& p = S().pending;
    return p ? p->productId : none;
}

bool StoreManager::Purchase(const std::string& productId, StorePurchaseCallbacks callbacks) {
    auto& s = S();
    if (productId.empty() || !IsAvailable()) return false;
    if (s.pending) {
        engine::Log::Warning("StoreManager => Purchase: {0} refused while {1} is pending", productId,
                             s.pending->productId);
        return false;
    }
    // Stored before the provider is called, because a provider may report from inside `Purchase`;
    // set afterwards, that outcome would find no request and be dropped.
    s.pending = PendingPurchase{productId, std::move(callbacks)};
    Provider().Purchase(productId);
    return true;
}

void StoreManager::ReportPurchase(const std::string& productId, StorePurchaseResult result) {
    auto& s = S();
    // The id must match too: with "a" pending, a report for "b" is only logged and "a" stays
    // pending.
    if (!s.pending || s.pending->productId != productId) {
        engine::Log::Warning("StoreManager => ReportPurchase: {0} {1} without a pending request", productId,
                             ResultName(result));
        return;
    }
    // Cleared before the callback runs, so a callback may start the next purchase.
    StorePurchaseCallbacks cb = std::move(s.pending->callbacks);
    s.pending.reset();
    switch (result) {
        case StorePurchaseResult::Succeeded:
            if (cb.onSucceeded) cb.onSucceeded();
            break;
        case StorePurchaseResult::Failed:
            if (cb.onFailed) cb.onFailed();
            break;
        case StorePurchaseResult::Restored:
            if (cb.onRestored) cb.onRestored();
            break;
    }
}

}  // namespace qel
