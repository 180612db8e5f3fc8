/*
 * These tests press a store button and check its price text, its enabled state and which callbacks
 * run. Setting product ids starts a price fetch through StoreManager, and the answer fills the
 * text and enables the button. A press asks preparePurchase for callbacks, hands the purchase to
 * StoreManager, and the result comes back by product id. The shared store double can answer at
 * once or hold its answers, which lets tests act in between.
 */
#include "engine/ui/UI.h"
#include "shop/store/StoreManager.h"
#include "shop/store/StorePurchaseButton.h"
#include "support/TestStoreProvider.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using qel::StoreManager;
using qel::StorePurchaseButton;
using qel::StorePurchaseResult;
using qel::test::TestStoreProvider;

class StoreButtonTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The store is made here but not installed. Tests that want it call SetProvider before
        // making a button, and the desktop test relies on its absence.
        store = std::make_shared<TestStoreProvider>(std::map<std::string, double>{{"pack_a", 4.99}, {"pack_b", 1.0}});
    }
    // A button at the given height, holding pack_a's ids.
    StorePurchaseButton* MakeButton(float y, const std::string& android = "pack_a",
                                    const std::string& apple = "pack_a_ios") {
        auto* go = Box("Buy", {100, y, 300, 100});
        auto* label = Box("Price", {0, 0, 10, 10}, go->transform());
        auto* b = go->AddComponent<StorePurchaseButton>();
        b->button = go->AddComponent<engine::Button>();
        b->priceText = label->AddComponent<engine::Text>();
        b->preparePurchase = [this] {
            // What was on screen at press time travels with the request.
            const int shown = onScreen;
            return qel::StorePurchaseCallbacks{[this, shown] { granted.push_back(shown); }, [this] { ++failed; },
                                               [this] { ++restored; }};
        };
        // This comes last because it starts the price fetch, and a store that answers at once
        // writes into priceText during the call.
        b->SetProductIds(android, apple);
        return b;
    }
    // Buttons are 300 by 100 from x = 100, so y = 100 gives a tap at (200, 150), in the upper
    // button and clear of one placed at 300.
    void Press(float y) { Tap({200, y + 50}); }

    std::shared_ptr<TestStoreProvider> store;
    int onScreen = 1;
    std::vector<int> granted;
    int failed = 0, restored = 0;
};

TEST_F(StoreButtonTest, DesktopStoreReadsUnavailableAndNeverGrants) {
    auto* b = MakeButton(100);
    EXPECT_FALSE(b->HasPrice());
    EXPECT_EQ(b->priceText->text, StorePurchaseButton::UnavailableText);
    EXPECT_FALSE(b->button->interactable());
    Press(100);
    // Calls the handler directly to get past the disabled button; the next lines then go past the
    // button to StoreManager itself. A success reported with no purchase pending must grant
    // nothing either.
    b->OnClick();
    EXPECT_FALSE(StoreManager::Purchase("pack_a", {[this] { granted.push_back(0); }, {}, {}}));
    StoreManager::ReportPurchase("pack_a", StorePurchaseResult::Succeeded);
    EXPECT_TRUE(granted.empty());
}

TEST_F(StoreButtonTest, FetchesThePriceOfThePlatformsId) {
    StoreManager::SetProvider(store);
    auto* b = MakeButton(100);
    EXPECT_EQ(b->ProductId(), "pack_a");
    EXPECT_DOUBLE_EQ(b->Price(), 4.99);
    EXPECT_EQ(b->priceText->text, "$4.99");
    EXPECT_TRUE(b->button->interactable());

    store->platform = qel::StorePlatform::Apple;
    // Differs from pack_b's 1.0, so the price read below shows which of the two ids was fetched.
    store->catalogue["pack_b_ios"] = 2.5;
    b->SetProductIds("pack_b", "pack_b_ios");
    EXPECT_EQ(b->ProductId(), "pack_b_ios");
    EXPECT_EQ(b->PriceText(), "$2.50");

    // An id the catalogue lacks is answered with no product, and the price from the earlier id
    // must not linger.
    b->SetProductIds("pack_b", "unknown");
    EXPECT_FALSE(b->HasPrice());
    EXPECT_FALSE(b->button->interactable());
}

TEST_F(StoreButtonTest, OldPriceStaysHiddenUntilFetchedAndOutsideOneTo99Percent) {
    StoreManager::SetProvider(store);
    store->holdFetches = true;
    store->catalogue["pack_a"] = 6.0;
    int fetched = 0;
    auto* b = MakeButton(100);
    // Can be attached after MakeButton because the fetch is being held; one answered at once would
    // already have been reported.
    b->onProductFetched = [&] { ++fetched; };
    EXPECT_EQ(b->OldPriceText(50), std::nullopt);
    EXPECT_EQ(b->priceText->text, StorePurchaseButton::UnavailableText);
    store->FinishFetches();
    EXPECT_EQ(fetched, 1);
    const std::pair<int, std::optional<std::string>> rows[] = {
        {-10, std::nullopt}, {0, std::nullopt},   {25, "8.01"},          {50, "12.01"},
        {99, "600.01"},      {100, std::nullopt}, {150, std::nullopt},
    };
    // The rows fit price / (1 - percent / 100) plus 0.01: at 6.00, 25 percent gives 8.00 and reads
    // 8.01, and 99 percent gives 600.01. At 100 the division would be by zero, so there is no old
    // price from there up, nor at 0 and below.
    for (const auto& [percent, text] : rows) EXPECT_EQ(b->OldPriceText(percent), text) << percent;
}

TEST_F(StoreButtonTest, LateFetchForReplacedIdsIsDropped) {
    StoreManager::SetProvider(store);
    store->holdFetches = true;
    auto* b = MakeButton(100);
    b->SetProductIds("pack_b", "");
    // Two fetches are waiting by now, and they are answered oldest first: pack_a at 4.99, then
    // pack_b at 1.0. The button must end on the second.
    store->FinishFetches();
    EXPECT_EQ(b->ProductId(), "pack_b");
    EXPECT_DOUBLE_EQ(b->Price(), 1.0);
}

TEST_F(StoreButtonTest, EachOutcomeRunsItsOwnCallbackOnce) {
    struct Row {
        StorePurchaseResult result;
        std::vector<int> granted;
        int failed, restored;
    };
    const Row rows[] = {
        {StorePurchaseResult::Succeeded, {1}, 0, 0},
        {StorePurchaseResult::Failed, {}, 1, 0},
        {StorePurchaseResult::Restored, {}, 0, 1},
    };
    StoreManager::SetProvider(store);
    auto* b = MakeButton(100);
    // The same button is pressed for each row, so an outcome that left a purchase pending or the
    // button disabled would break the next row. The tallies are cleared first to keep rows
    // independent.
    for (const auto& r : rows) {
        granted.clear();
        failed = restored = 0;
        store->answer = r.result;
        Press(100);
        EXPECT_EQ(granted, r.granted);
        EXPECT_EQ(failed, r.failed);
        EXPECT_EQ(restored, r.restored);
        EXPECT_FALSE(StoreManager::HasPendingPurchase());
        EXPECT_TRUE(b->button->interactable());
    }
    EXPECT_EQ(store->purchases.size(), 3u);
}

TEST_F(StoreButtonTest, OnePurchaseAtATimeDeliveredOnceWithWhatWasShownAtPress) {
    StoreManager::SetProvider(store);
    store->answerAtOnce = false;
    auto* first = MakeButton(100);
    auto* second = MakeButton(300, "pack_b");
    Press(100);
    EXPECT_FALSE(first->button->interactable());
    onScreen = 2;  // the window was refilled while the store worked
    Press(100);
    Press(300);
    // Three taps, one request: the second tap hits the disabled first button, and the third hits
    // another product while pack_a is still pending.
    EXPECT_EQ(store->purchases, std::vector<std::string>{"pack_a"});
    EXPECT_FALSE(second->CanPress());

    store->Finish(StorePurchaseResult::Succeeded);
    StoreManager::ReportPurchase("pack_a", StorePurchaseResult::Succeeded);  // reported twice
    StoreManager::ReportPurchase("pack_b", StorePurchaseResult::Succeeded);  // nobody asked
    // Three successes were reported but one grant is made, and it is 1, the value captured at the
    // press, not the 2 on screen now.
    EXPECT_EQ(granted, std::vector<int>{1});
    EXPECT_TRUE(first->button->interactable());
}

TEST_F(StoreButtonTest, SuccessAfterTheButtonIsGoneIsStillGrantedOnce) {
    StoreManager::SetProvider(store);
    store->answerAtOnce = false;
    auto* b = MakeButton(100);
    Press(100);
    engine::Destroy(b->gameObject());
    // Runs between the destroy and the answer so that the button is gone when the result arrives.
    // The callbacks capture the fixture and not the button, so they can still run.
    Run(0.1);
    store->Finish(StorePurchaseResult::Succeeded);
    EXPECT_EQ(granted, std::vector<int>{1});
}

}  // namespace
