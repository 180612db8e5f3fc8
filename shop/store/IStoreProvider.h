#pragma once
// What a phone's store offers the game: product prices and purchases. A provider reports every
// purchase outcome to `StoreManager::ReportPurchase`, whether the game asked for it or not.
#include <functional>
#include <optional>
#include <string>

namespace qel {

enum class StorePurchaseResult { Succeeded, Failed, Restored };

// Which of an item's two store ids the store knows it by.
enum class StorePlatform { Android, Apple };

struct StoreProduct {
    std::string priceText;  // as the store writes it, currency included
    double price = 0;
};

class IStoreProvider {
public:
    using FetchResult = std::function<void(std::optional<StoreProduct>)>;
    virtual ~IStoreProvider() = default;
    virtual bool IsAvailable() = 0;
    virtual StorePlatform Platform() const = 0;
    // Answers none for a product the store does not sell; at once or later.
    virtual void FetchProduct(const std::string& productId, FetchResult onFetched) = 0;
    virtual void Purchase(const std::string& productId) = 0;
};

}  // namespace qel
