/*
 * Taps a rewarded-ad button backed by a fake ad source and checks which of its four callbacks run,
 * what placement it asks for and how it looks. The fixture installs the fake, builds the button
 * with its active and inactive sprites and gives it the placement "revive"; a test then sets the
 * fake's flags, calls InitWith and taps. Calls tallies the callbacks, so one comparison covers
 * both those that should run and those that shouldn't.
 */
#include "core/text/TextFormater.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/WatchRewardedButton.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using qel::WatchRewardedButton;

class FakeAds : public qel::IRewardedAdFacade {
public:
    bool ready = false;
    bool watchedToTheEnd = false;
    int shows = 0;
    std::string placement;

    bool CanShowRewardedAd() override { return ready; }
    // Reports the result before returning, so a click's whole outcome is known without running
    // frames. The watched flag must therefore be set before the tap.
    void ShowRewardedAd(ResultCallback onResult, const std::string& placementName) override {
        ++shows;
        placement = placementName;
        onResult(watchedToTheEnd, placementName);
    }
};

// The order of the fields matters, since expected values are written as bare lists: {0, 1, 0, 1}
// means the ad was started and then failed.
struct Calls {
    int complete = 0, startWatch = 0, notReady = 0, failed = 0;
    bool operator==(const Calls&) const = default;
};

class WatchRewardedTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        ads = std::make_shared<FakeAds>();
        WatchRewardedButton::SetAdFacade(ads);
        auto* go = Box("Watch", {100, 100, 300, 120});
        auto* button = go->AddComponent<engine::Button>();
        active = go->AddComponent<qel::ButtonActive>();
        active->activeButtonSprite = "AdOn";
        active->nonActiveButtonSprite = "AdOff";
        watch = go->AddComponent<WatchRewardedButton>();
        watch->button = button;
        watch->buttonActive = active;
        watch->UpdateButton("revive", "Watch", std::nullopt);
    }
    // Without the not-ready callback an empty function is passed, so a click with no ad must cope
    // with having nothing to call.
    void InitWith(bool withNotReady) {
        watch->Init([this] { ++calls.complete; }, [this] { ++calls.startWatch; },
                    withNotReady ? std::function<void()>([this] { ++calls.notReady; }) : std::function<void()>(),
                    [this] { ++calls.failed; });
    }
    // The point has to stay inside the box made in SetUp, or the taps would miss and the tests
    // expecting no calls would pass for the wrong reason.
    void Click() { Tap({200, 150}); }

    std::shared_ptr<FakeAds> ads;
    qel::ButtonActive* active = nullptr;
    WatchRewardedButton* watch = nullptr;
    Calls calls;
};

struct AdCase {
    const char* name;
    bool ready;
    bool watched;
    bool withNotReady;
    Calls expected;
    int shows;
};

TEST_F(WatchRewardedTest, ClickReportsTheAdOutcome) {
    const AdCase cases[] = {
        {"watched to the end", true, true, true, {1, 1, 0, 0}, 1},
        {"closed early", true, false, true, {0, 1, 0, 1}, 1},
        {"no ad ready", false, false, true, {0, 0, 1, 0}, 0},
        {"no ad ready and nobody asks", false, false, false, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = {};
        ads->shows = 0;
        ads->ready = c.ready;
        ads->watchedToTheEnd = c.watched;
        // Init runs again for each case on the same button. It must replace the earlier callbacks
        // and click handling, as a second handler would make the counts 2 instead of 1.
        InitWith(c.withNotReady);
        Click();
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(ads->shows, c.shows);
        // The fake keeps the placement of its last show, so it only tells something in the cases
        // where an ad was shown.
        if (c.shows) {
            EXPECT_EQ(ads->placement, "revive");
        }
    }
}

TEST_F(WatchRewardedTest, StopWorkBlocksEveryCallbackUntilStartWork) {
    InitWith(true);
    ads->ready = true;
    ads->watchedToTheEnd = true;
    watch->StopWork();
    EXPECT_EQ(watch->GetComponent<engine::Image>()->sprite, "AdOff");
    Click();
    Click();
    EXPECT_EQ(calls, Calls{});
    EXPECT_EQ(ads->shows, 0);

    // A stopped button must ignore the tap before it looks at readiness; otherwise this click
    // would count as not ready.
    ads->ready = false;
    Click();
    EXPECT_EQ(calls, Calls{}) << "not even the not-ready callback";

    watch->StartWork();
    // The ad source still has nothing ready at this point, so the active look follows StartWork
    // and not the availability of an ad.
    EXPECT_EQ(watch->GetComponent<engine::Image>()->sprite, "AdOn");
    ads->ready = true;
    Click();
    EXPECT_EQ(calls, (Calls{1, 1, 0, 0}));
}

// A null facade must act like one with no ad: the click goes to the not-ready callback alone and
// starts nothing.
TEST_F(WatchRewardedTest, ShopFacadeHasNoAdReady) {
    WatchRewardedButton::SetAdFacade(nullptr);
    InitWith(true);
    Click();
    EXPECT_EQ(calls, (Calls{0, 0, 1, 0}));
}

TEST_F(WatchRewardedTest, UpdateButtonKeepsTheTitleWhenEmptyAndHidesAMissingPicture) {
    auto* title = engine::CreateUIObject("Title", watch->transform())->AddComponent<engine::Text>();
    auto* picture = engine::CreateUIObject("Picture", watch->transform())->AddComponent<engine::Image>();
    // SetUp leaves the title and picture unset, so the other tests also cover UpdateButton on a
    // button without them.
    watch->buttonTitleText = title;
    watch->buttonTextImage = picture;

    watch->UpdateButton("shop_free", "Free", qel::Sprite{"AdIcon", "", 0, 0});
    EXPECT_EQ(title->text, "Free");
    EXPECT_TRUE(picture->gameObject()->activeSelf());
    EXPECT_EQ(picture->sprite, "AdIcon");

    // An empty title keeps the old one while a missing picture hides the image; the placement is
    // replaced either way.
    watch->UpdateButton("offer", "", std::nullopt);
    EXPECT_EQ(watch->adPlacementName, "offer");
    EXPECT_EQ(title->text, "Free");
    EXPECT_FALSE(picture->gameObject()->activeSelf());
}

TEST_F(WatchRewardedTest, CooldownShowsTheTimeAndTheInactiveLook) {
    auto* cooldown = engine::CreateUIObject("Cooldown", watch->transform())->AddComponent<engine::Text>();
    watch->cooldownText = cooldown;
    watch->UpdateItem(30);
    EXPECT_TRUE(cooldown->gameObject()->activeSelf());
    EXPECT_EQ(cooldown->text, qel::TextFormater::SecondsFormaterShort(30, true));
    EXPECT_EQ(watch->GetComponent<engine::Image>()->sprite, "AdOff");
    // Zero seconds ends the cooldown: the text is hidden and the active sprite returns without a
    // StartWork call.
    watch->UpdateItem(0);
    EXPECT_FALSE(cooldown->gameObject()->activeSelf());
    EXPECT_EQ(watch->GetComponent<engine::Image>()->sprite, "AdOn");
}

}  // namespace
