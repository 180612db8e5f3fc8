/*
 * Checks how ad requests pass through AdsManager to a replaceable provider, and how their answers
 * come back. The provider installed here either answers a show at once or holds the report until
 * Finish releases it, which lets a test act while an ad is still running. The first fixture logs
 * the answers in order; the second taps a WatchRewardedButton that reaches the same static
 * AdsManager through ShopAdFacade, and counts its callbacks. A provider therefore has to be
 * installed before the show it is meant to serve.
 */
#include "shop/ShopStartup.h"
#include "shop/ShopWindowManager.h"
#include "shop/ads/AdsManager.h"
#include "shop/ads/ShopAdFacade.h"
#include "support/TestAdProvider.h"
#include "ui/widgets/WatchRewardedButton.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qel::AdsManager;
using qel::test::TestAdProvider;

class AdsManagerTest : public qel::test::Fresh {
protected:
    // One entry per callback run, in call order, so a refused show and a late report differ by
    // position.
    std::vector<bool> results;
    void Show() {
        AdsManager::ShowRewardedAd([this](bool complete) { results.push_back(complete); }, "placement");
    }
};

TEST_F(AdsManagerTest, DesktopHasNoAdAndAnswersAShowAnywayWithFalseOnce) {
    EXPECT_FALSE(AdsManager::CanShowRewardedAd());
    // With no provider installed the callback still runs before Show returns, so a caller waiting
    // for an answer is not left hanging.
    Show();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(AdsManager::IsShowingRewardedAd());
}

TEST_F(AdsManagerTest, ForwardsToTheTestProviderAtOnceOrLater) {
    struct Row {
        const char* name;
        bool ready;
        bool watched;
        bool atOnce;
        bool canShow;
        // What the log holds right after Show returns; empty means the answer is still pending.
        std::vector<bool> afterShow;
    };
    const Row rows[] = {
        {"ready, watched", true, true, true, true, {true}},
        {"ready, closed early", true, false, true, true, {false}},
        {"ready, answers later", true, true, false, true, {}},
        {"not ready", false, true, true, false, {false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        results.clear();
        auto ads = std::make_shared<TestAdProvider>();
        ads->ready = r.ready;
        ads->watchedToTheEnd = r.watched;
        ads->answerAtOnce = r.atOnce;
        AdsManager::SetProvider(ads);
        EXPECT_EQ(AdsManager::CanShowRewardedAd(), r.canShow);
        Show();
        EXPECT_EQ(results, r.afterShow);
        // This holds for the "not ready" row too: the request reaches the provider, which gives
        // the false itself.
        EXPECT_EQ(ads->lastPlacement, "placement");
        EXPECT_EQ(AdsManager::IsShowingRewardedAd(), !r.atOnce);
        if (!r.atOnce) {
            ads->Finish(true);
            EXPECT_EQ(results, std::vector<bool>{true});
            EXPECT_FALSE(AdsManager::IsShowingRewardedAd());
        }
    }
}

TEST_F(AdsManagerTest, NoSecondShowWhileOneRunsAndEachShowReportsOnce) {
    auto ads = std::make_shared<TestAdProvider>();
    ads->answerAtOnce = false;
    AdsManager::SetProvider(ads);
    Show();
    EXPECT_FALSE(AdsManager::CanShowRewardedAd());
    Show();  // refused: answered false at once, the provider never asked
    EXPECT_EQ(ads->rewardedShows, 1);
    EXPECT_EQ(results, std::vector<bool>{false});

    // Finish hands back the callback it has just run, so the test can call it a second time.
    auto first = ads->Finish(true);
    first(true);  // a provider that reports twice
    EXPECT_EQ(results, (std::vector<bool>{false, true}));

    Show();
    first(true);  // the old show's stray report leaves the new one running
    EXPECT_TRUE(AdsManager::IsShowingRewardedAd());
    ads->Finish(false);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

TEST_F(AdsManagerTest, NoAdsSuppressesInterstitials) {
    auto ads = std::make_shared<TestAdProvider>();
    AdsManager::SetProvider(ads);
    bool noAds = false;
    // The check captures the flag by reference and is asked on each attempt: the first
    // interstitial passes, the second is stopped, leaving a count of 1.
    AdsManager::SetNoAdsCheck([&] { return noAds; });
    AdsManager::TryShowInterstitialAd();
    noAds = true;
    AdsManager::TryShowInterstitialAd();
    EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(AdsManagerTest, OnceTheShopHasStartedItsNoAdsPurchaseStopsInterstitials) {
    auto ads = std::make_shared<TestAdProvider>();
    AdsManager::SetProvider(ads);
    // No check is set by hand here; the one in force comes from this call and reads the live save,
    // so a purchase made later still counts.
    qel::StartShopServices();
    AdsManager::TryShowInterstitialAd();
    qel::ShopWindowManager::GetSave().NoAds = true;
    AdsManager::TryShowInterstitialAd();
    EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(AdsManagerTest, NullProviderPutsTheDesktopBack) {
    AdsManager::SetProvider(std::make_shared<TestAdProvider>());
    // Proves the provider was in use, without which the later false would show nothing.
    ASSERT_TRUE(AdsManager::CanShowRewardedAd());
    AdsManager::SetProvider(nullptr);
    EXPECT_FALSE(AdsManager::CanShowRewardedAd());
}

// The rewarded-ad button through the shop's facade, as the game wires it at start-up.
class WatchButtonOverAdsTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        ads = std::make_shared<TestAdProvider>();
        // Reports are held so that the watching state can be observed between tap and finish.
        ads->answerAtOnce = false;
        AdsManager::SetProvider(ads);
        qel::WatchRewardedButton::SetAdFacade(std::make_shared<qel::ShopAdFacade>());
        auto* go = Box("Watch", {100, 100, 300, 120});
        watch = go->AddComponent<qel::WatchRewardedButton>();
        watch->button = go->AddComponent<engine::Button>();
        watch->Init([this] { ++completed; }, [this] { ++started; }, {}, [this] { ++failed; });
        watch->UpdateButton("revive", "Watch", std::nullopt);
    }
    // The point must stay on the box built in SetUp.
    void Click() { Tap({200, 150}); }

    std::shared_ptr<TestAdProvider> ads;
    qel::WatchRewardedButton* watch = nullptr;
    int completed = 0, started = 0, failed = 0;
};

TEST_F(WatchButtonOverAdsTest, StartsOneAdAtATimeAndCompletesOnce) {
    Click();
    Click();
    EXPECT_EQ(ads->rewardedShows, 1);
    EXPECT_EQ(ads->lastPlacement, "revive");
    EXPECT_TRUE(watch->isWatching());
    auto report = ads->Finish(true);
    report(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(watch->isWatching());
    // The finished ad frees the button for another; closing this one early counts as a failure and
    // leaves completed at 1.
    Click();
    ads->Finish(false);
    EXPECT_EQ(ads->rewardedShows, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(WatchButtonOverAdsTest, DesktopProviderNeverStartsAnAd) {
    AdsManager::SetProvider(nullptr);
    Click();
    EXPECT_EQ(started + completed + failed, 0);
    EXPECT_FALSE(watch->isWatching());
}

}  // namespace
