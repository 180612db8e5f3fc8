#pragma once
// How a real-money view hands its store button what to deliver: the view's purchase captured
// at press time, and a refresh once the price arrives. Neither outlives the view's object.
#include "engine/Object.h"
#include "shop/store/StorePurchaseButton.h"

#include <string>

namespace qel {

class StorePurchaseBinding {
public:
    // View has CapturePurchase() (the delivery as shown now) and OnProductFetched().
    template <class View>
    static void Wire(StorePurchaseButton* store, View* view) {
        if (!store) return;
        engine::Ref<View> self(view);
        store->preparePurchase = [self] {
            StorePurchaseCallbacks callbacks;
            if (auto* v = self.get()) callbacks.onSucceeded = v->CapturePurchase();
            return callbacks;
        };
        store->onProductFetched = [self] {
            if (auto* v = self.get()) v->OnProductFetched();
        };
    }
    // New product ids; switching the button off and on fetches their price.
    static void SetProducts(StorePurchaseButton* store, const std::string& androidProductId,
                            const std::string& appleProductId);
};

}  // namespace qel
