/*
 * Exercises the popup that offers a resource pack in return for a rewarded ad, from its saved
 * points to the claim. The offer cools down, picks a resource by weight, shows a pack for a
 * limited time and, after a watched ad, grants it, spends a point and counts it toward that
 * resource's limit. Points grow back by wall clock time, while cooldown and show time run on game
 * ticks, so the fixture moves both clocks together. Saved records, quests and provider changes
 * must be in place before the step that reads them.
 */
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "progression/QuestManager.h"
#include "shop/ads/AdsManager.h"
#include "shop/offers/PopupRewardAdOffer.h"
#include "shop/offers/RewardAdOfferItem.h"
#include "support/TestAdProvider.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

using qel::PopupRewardAdOffer;
using qel::PopupRewardAdOfferSave;
using qel::RewardAdOfferItem;

// Gold has the higher id but comes first in the table, which lets a test tell table order from id
// order.
constexpr int kGold = 25;
constexpr int kWood = 7;
// A multiple of the 100 s point period, so catching up from a mark of 0 ends exactly on this time.
constexpr double kStart = 1'800'000'000;

// Gold (quest 90, at most twice) and wood (quest 91); 10 s cooldown, 5 s shows, 3 points of 100 s.
const char* kOfferData = R"({"type":"SpecialOfferDataManager","PopupRewardAdOfferData":{
  "CooldownTime":10,"ShowTime":5,"MaxRewardPointsCount":3,"RewardPointCooldown":100,
  "ResourceCountScale":[
    {"Key":25,"Value":{"DefaultCount":3,"ScaleCount":[{"Key":0,"Value":1.0},{"Key":5,"Value":1.5},{"Key":10,"Value":2.0}],
                       "QuestId":90,"Priority":1,"LimitCount":2}},
    {"Key":7,"Value":{"DefaultCount":10,"QuestId":91,"Priority":3,"LimitCount":0}}]}})";

// Starts each test with a provider that holds its reports and with gold's quest done but not
// wood's, which leaves gold as the one resource on offer. MakeOffer is separate so that a test can
// change the save first.
class PopupOfferTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        assets = std::make_unique<qel::test::TempAssets>();
        assets->Write("Data/Entities/Managers/SpecialOffer.json", qel::test::ManagerJson(kOfferData));
        // The clock reads the fixture's variable on each call, so changing now moves wall time at
        // once.
        engine::Clock::SetUnixSecondsSource([this] { return now; });
        engine::Clock::SetLocalOffsetSource([] { return 0.0; });
        ads = std::make_shared<qel::test::TestAdProvider>();
        ads->answerAtOnce = false;
        qel::AdsManager::SetProvider(ads);
        CompleteQuest(90);
    }
    void TearDown() override {
        // The base teardown runs while the temporary assets still exist.
        WidgetsTest::TearDown();
        assets.reset();
    }

    static void CompleteQuest(int id) {
        qel::QuestManager::GetCurrentWorldQuestsSave().Quests.push_back({id, 0, true, false});
    }
    // Writes the stored record, which is read when the offer starts, so call it before MakeOffer.
    static void SetRecord(int points, double mark) {
        PopupRewardAdOfferSave s;
        s.AvailableRewardsCount = points;
        s.RewardPointStartCooldown = mark;
        qel::SaveLoadDataManager::Save(PopupRewardAdOfferSave::SaveKey, s);
    }

    // The offer and its item, started and hooked to the second tick.
    PopupRewardAdOffer* MakeOffer() {
        auto* holder = Box("Offer", {0, 0, 10, 10});
        auto* itemGo = Box("Item", {100, 100, 200, 200}, holder->transform());
        item = itemGo->AddComponent<RewardAdOfferItem>();
        item->button = itemGo->AddComponent<engine::Button>();
        item->fillImage = Box("Fill", {0, 0, 10, 10}, itemGo->transform())->GetComponent<engine::Image>();
        item->timeText = Box("Time", {0, 0, 10, 10}, itemGo->transform())->AddComponent<engine::Text>();
        item->countText = Box("Count", {0, 0, 10, 10}, itemGo->transform())->AddComponent<engine::Text>();
        // Called by hand after the button, image and texts are assigned, since the item needs them
        // from here on.
        item->Awake();
        offer = holder->AddComponent<PopupRewardAdOffer>();
        offer->item = item;
        qel::WorldManager::OnInitialization().Invoke();
        Run(0.05);  // Start
        return offer;
    }
    void Tap() { WidgetsTest::Tap({200, 200}); }
    // Seconds of play with the wall clock moving along.
    void Play(double seconds) {
        // Steps of 0.1 s; 10.5 s gives 105 of them. Rounding keeps a product that lands just under
        // a whole number from losing a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) {
            now += 0.1;
            Run(0.1);
        }
    }
    static int Points() { return PopupRewardAdOffer::GetRewardsPointsCount(); }

    std::unique_ptr<qel::test::TempAssets> assets;
    std::shared_ptr<qel::test::TestAdProvider> ads;
    double now = kStart;
    PopupRewardAdOffer* offer = nullptr;
    RewardAdOfferItem* item = nullptr;
};

TEST_F(PopupOfferTest, CatchUpAtStart) {
    struct Row {
        const char* name;
        std::optional<std::pair<int, double>> record;  // points and mark; none: no record
        int points;
        double mark;
    };
    // In the second row 250 s hold two whole periods: 1 + 2 gives 3 points, and the mark moves on
    // by 200 s to kStart - 50, so the started period is not lost. A mark in the future makes the
    // elapsed time negative, which changes neither value.
    const Row rows[] = {
        {"a fresh record fills to the maximum", std::nullopt, 3, kStart},
        {"2.5 periods with 1 of 3 keep the half period", std::pair{1, kStart - 250}, 3, kStart - 50},
        {"half a period adds nothing", std::pair{1, kStart - 50}, 1, kStart - 50},
        {"a clock set back adds nothing", std::pair{1, kStart + 500}, 1, kStart + 500},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Compares addresses: the first row uses the game that SetUp has already made.
        if (&r != rows) {  // each row on a fresh game
            TearDown();
            SetUp();
        }
        if (r.record) SetRecord(r.record->first, r.record->second);
        MakeOffer();
        ASSERT_NE(PopupRewardAdOffer::save(), nullptr);
        EXPECT_EQ(Points(), r.points);
        // A fresh mark of 0 keeps its part period: kStart is a whole number of periods.
        EXPECT_DOUBLE_EQ(PopupRewardAdOffer::save()->RewardPointStartCooldown, r.mark);
    }
}

TEST_F(PopupOfferTest, CatchUpWithoutAUsablePeriodAddsNothingAndNeverOverflows) {
    SetRecord(1, 0);
    MakeOffer();
    auto& s = *PopupRewardAdOffer::save();
    // Starting the offer has already caught up from the mark of 0, so points and mark are put back
    // first.
    s.AvailableRewardsCount = 1;
    s.RewardPointStartCooldown = 0;
    // A period of 0 cannot be divided by, so the catch-up must leave the points alone.
    offer->dataManager.RewardPointCooldown = 0;
    offer->CalculateOfflineRewardsPoints();
    EXPECT_EQ(Points(), 1);
    // That many periods would not fit a 32-bit integer, so the count has to be capped at the
    // maximum of 3 before it is narrowed.
    offer->dataManager.RewardPointCooldown = 1e-6f;  // about 1.8e15 periods
    offer->CalculateOfflineRewardsPoints();
    EXPECT_EQ(Points(), 3);
}

TEST_F(PopupOfferTest, WeightedWalkOverPriorities) {
    const std::vector<std::pair<int, int>> candidates{{kGold, 1}, {kWood, 3}};
    // The weights add up to 4 and rolls start at 1: a roll of 1 is gold, 2 to 4 are wood, and 5
    // runs past the end and gives -1.
    const std::pair<int, int> rows[] = {{1, kGold}, {2, kWood}, {4, kWood}, {5, -1}};
    for (const auto& [r, id] : rows) EXPECT_EQ(PopupRewardAdOffer::PickByRoll(candidates, r), id) << r;
    EXPECT_EQ(PopupRewardAdOffer::PickByRoll({}, 1), -1);
}

TEST_F(PopupOfferTest, ThePickWalksTheTableInItsOwnOrder) {
    CompleteQuest(91);
    MakeOffer();
    // Gold is listed before wood although its id is higher: a roll of 1 lands on gold.
    const std::vector<std::pair<int, int>> expected{{kGold, 1}, {kWood, 3}};
    // Sorted by id, wood would come first with its weight of 3, and a roll of 1 would land on it.
    EXPECT_EQ(offer->Candidates(), expected);
    EXPECT_EQ(PopupRewardAdOffer::PickByRoll(offer->Candidates(), 1), kGold);
}

TEST_F(PopupOfferTest, PackGrowsWithTheQuestIndexAndFollowsTheCandidates) {
    qel::QuestManager::GetCurrentWorldQuestsSave().CurrentQuestIndex = 7;
    MakeOffer();
    // Quest index 7 lies between the steps at 5 and 10, so the step at 5 applies, with 1.5.
    EXPECT_FLOAT_EQ(offer->GetScale(kGold), 1.5f);
    EXPECT_FLOAT_EQ(offer->GetScale(kWood), 1.0f);  // no table
    Play(10);
    ASSERT_TRUE(item->isOnShow());
    EXPECT_EQ(item->currId, kGold);  // wood's quest is not done
    EXPECT_EQ(item->currCount, 5);   // ceil(1.5 x 3)
    EXPECT_EQ(item->countText->text, "5");
    EXPECT_EQ(item->timeText->text, "5s");
    Play(2);
    EXPECT_EQ(item->timeText->text, "3s");

    // Claimed to its limit, gold is no longer a candidate: nothing to offer.
    PopupRewardAdOffer::save()->LimitCountRewardAdOffers[kGold] = 2;
    EXPECT_EQ(offer->GetRandomId(), -1);
}

TEST_F(PopupOfferTest, ItsPickLeavesTheGlobalGeneratorAlone) {
    qel::QuestManager::GetCurrentWorldQuestsSave().CurrentQuestIndex = 7;  // gold is offered
    MakeOffer();
    engine::Random::InitState(11);
    const int expected = engine::Random::Range(0, 1000000);
    // Seeding again and drawing the same number after the pick shows that the pick took nothing
    // from the shared sequence.
    engine::Random::InitState(11);
    EXPECT_EQ(offer->GetRandomId(), kGold);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST_F(PopupOfferTest, CooldownStandsStillWithoutPoints) {
    SetRecord(0, kStart);
    MakeOffer();
    // 30 s is less than the 100 s period, so no point arrives and the cooldown keeps its full 10
    // s.
    Play(30);
    EXPECT_FALSE(item->isOnShow());
    EXPECT_FLOAT_EQ(offer->leftTime, 10);
    now += 100;  // a point comes due
    // 130 s have passed since the mark, which is one point; the cooldown can now run its 10 s out.
    // Showing the pack does not spend the point.
    Play(10.5);
    EXPECT_EQ(Points(), 1);
    EXPECT_TRUE(item->isOnShow());
}

TEST_F(PopupOfferTest, TapWithoutAnAdDoesNothing) {
    // Takes away the provider installed in SetUp, so the tap finds no ad; the pack stays up and no
    // point is spent.
    qel::AdsManager::SetProvider(nullptr);
    MakeOffer();
    Play(10);
    ASSERT_TRUE(item->isOnShow());
    Tap();
    EXPECT_TRUE(item->isOnShow());
    EXPECT_EQ(qel::Stock::GetCount(kGold), 0);
    EXPECT_EQ(Points(), 3);
}

TEST_F(PopupOfferTest, ClaimGrantsSpendsAPointCountsTheLimitAndCoolsDown) {
    MakeOffer();
    Play(10);
    ASSERT_TRUE(item->isOnShow());
    Tap();
    Tap();  // the ad is still showing
    EXPECT_EQ(ads->rewardedShows, 1);
    EXPECT_EQ(ads->lastPlacement, "PopupRewardAdOffer");
    auto report = ads->Finish(true);
    report(true);  // reported twice
    // At quest index 0 the scale is 1.0, so the pack is the default 3, granted once despite the
    // two reports.
    EXPECT_EQ(qel::Stock::GetCount(kGold), 3);
    EXPECT_EQ(Points(), 2);
    EXPECT_EQ(PopupRewardAdOffer::save()->LimitCountRewardAdOffers.at(kGold), 1);
    EXPECT_FALSE(item->isOnShow());
    EXPECT_TRUE(offer->isCooldown);
    EXPECT_EQ(PopupRewardAdOffer::save()->RewardPointStartCooldown, now);  // spent from full

    // The claimed pack's show time still runs; when it ends the cooldown starts over.
    Play(10.5);
    EXPECT_FALSE(item->isOnShow());
    Play(5);
    ASSERT_TRUE(item->isOnShow());
    Tap();
    // An ad closed early grants nothing and leaves the pack on show, so it can be tapped again.
    ads->Finish(false);  // closed early
    EXPECT_EQ(qel::Stock::GetCount(kGold), 3);
    EXPECT_TRUE(item->isOnShow());
}

TEST_F(PopupOfferTest, LateClaimGrantsWhatWasShownAndLeavesTheNextShowAlone) {
    MakeOffer();
    Play(10);
    Tap();
    Play(5.5);  // the show ends while the ad runs
    ASSERT_FALSE(item->isOnShow());
    // The next cooldown is already running; the late claim must not restart it.
    const float cooling = offer->leftTime;
    ads->Finish(true);
    EXPECT_EQ(qel::Stock::GetCount(kGold), 3);
    EXPECT_EQ(PopupRewardAdOffer::save()->LimitCountRewardAdOffers.at(kGold), 1);
    EXPECT_EQ(Points(), 2);
    EXPECT_FLOAT_EQ(offer->leftTime, cooling);

    // Late again, over the next show and with no point left: that show stays, no point goes below 0.
    PopupRewardAdOffer::save()->AvailableRewardsCount = 1;
    Play(10);
    ASSERT_TRUE(item->isOnShow());
    Tap();
    Play(5.5);
    PopupRewardAdOffer::save()->AvailableRewardsCount = 1;
    Play(10);  // next show is on
    ASSERT_TRUE(item->isOnShow());
    // The test plays 41 s in total, under the 100 s period, so no point grows back. The claim
    // below then finds 0 points, still grants its 3 gold for a total of 6, and must not bring the
    // count to -1.
    PopupRewardAdOffer::save()->AvailableRewardsCount = 0;
    ads->Finish(true);
    EXPECT_EQ(qel::Stock::GetCount(kGold), 6);
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(item->isOnShow());
    // The limit of 2 is reached by the two claims.
    EXPECT_EQ(PopupRewardAdOffer::save()->LimitCountRewardAdOffers.at(kGold), 2);
}

TEST_F(PopupOfferTest, RecordRoundTripsUnderItsKey) {
    MakeOffer();
    auto& s = *PopupRewardAdOffer::save();
    s.LimitCountRewardAdOffers = {{kGold, 2}, {kWood, 1}};
    s.AvailableRewardsCount = 2;
    s.RewardPointStartCooldown = 1234.5;
    // A copy, because s refers to the live record that is wiped below.
    const PopupRewardAdOfferSave written = s;
    qel::ApplicationLoader::SaveEvent().Invoke();
    // The key is spelled out instead of taken from SaveKey, so changing that constant, which would
    // orphan stored records, fails here.
    ASSERT_TRUE(qel::SaveLoadDataManager::Contains("PopupRewardAdOffer"));
    // With the live record emptied, the equality below can only come from what LoadSave reads
    // back.
    s = {};
    PopupRewardAdOffer::LoadSave();
    EXPECT_EQ(*PopupRewardAdOffer::save(), written);
}

}  // namespace
