#pragma once
// The desktop has no store: nothing is sold, fetched or bought.
#include "shop/store/IStoreProvider.h"

namespace qel {

class DesktopStoreProvider : public IStoreProvider {
public:
    bool IsAvailable() override { return false; }
    StorePlatform Platform() const override { return StorePlatform::Android; }
    void FetchProduct(const std::string& productId, FetchResult onFetched) override;
    void Purchase(const std::string& productId) override;
};

}  // namespace qel
