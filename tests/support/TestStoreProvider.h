/*
 * Answers price fetches from a catalogue and reports purchase results, each at once or from a
 * queue that the test empties. A fetch is answered through the callback that came with it, while a
 * purchase result goes to StoreManager by product id. Set the flags before the call they should
 * affect.
 */
#pragma once
// A store for tests: sells from a catalogue of product id to price, and answers a purchase with
// a success, a failure or a restore at once, or holds it until the test finishes it. Fetches
// may be held too.
#include "shop/store/StoreManager.h"

#include <deque>
#include <fmt/format.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qel::test {

class TestStoreProvider : public IStoreProvider {
public:
    std::map<std::string, double> catalogue;
    bool available = true;
    StorePlatform platform = StorePlatform::Android;
    bool answerAtOnce = true;
    StorePurchaseResult answer = StorePurchaseResult::Succeeded;
    bool holdFetches = false;
    // Records a request before its outcome is decided, so failed and held purchases are listed
    // too.
    std::vector<std::string> purchases;

    explicit TestStoreProvider(std::map<std::string, double> items = {}) : catalogue(std::move(items)) {}

    static std::string PriceTextOf(double price) { return fmt::format("${:.2f}", price); }

    bool IsAvailable() override { return available; }
    StorePlatform Platform() const override { return platform; }
    void FetchProduct(const std::string& productId, FetchResult onFetched) override {
        if (holdFetches) {
            heldFetches_.emplace_back(productId, std::move(onFetched));
            return;
        }
        Answer(productId, onFetched);
    }
    void Purchase(const std::string& productId) override {
        purchases.push_back(productId);
        // Answered at once, an id missing from the catalogue fails whatever `answer` says. A held
        // purchase skips that check and gets the result passed to Finish.
        if (answerAtOnce)
            StoreManager::ReportPurchase(productId, catalogue.count(productId) ? answer : StorePurchaseResult::Failed);
        else
            heldPurchases_.push_back(productId);
    }

    int heldPurchases() const { return static_cast<int>(heldPurchases_.size()); }
    void Finish(StorePurchaseResult result) {
        if (heldPurchases_.empty()) return;
        std::string id = heldPurchases_.front();
        // Removed before reporting, so a callback that buys again or calls Finish does not meet
        // this entry.
        heldPurchases_.pop_front();
        StoreManager::ReportPurchase(id, result);
    }
    void FinishFetches() {
        // Moved out first, so a callback that starts another held fetch adds to the member and
        // does not disturb this loop.
        auto fetches = std::move(heldFetches_);
        heldFetches_.clear();
        for (auto& [id, cb] : fetches) Answer(id, cb);
    }

private:
    void Answer(const std::string& productId, const FetchResult& onFetched) {
        if (!onFetched) return;
        // Looked up when answering, so a price changed while the fetch was held is the one
        // delivered.
        auto it = catalogue.find(productId);
        if (it == catalogue.end())
            onFetched(std::nullopt);
        else
            onFetched(StoreProduct{PriceTextOf(it->second), it->second});
    }

    std::deque<std::string> heldPurchases_;
    std::vector<std::pair<std::string, FetchResult>> heldFetches_;
};

}  // namespace qel::test
