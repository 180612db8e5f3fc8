/*
 * Takes the battle HUD's revive offer from request to answer through its buttons, and checks that
 * each path ends with the right answer given once. SetUp builds the HUD and keeps its popup; Open
 * starts an offer whose answer lands in results, and a click, a watched ad or the countdown then
 * ends it. Two clocks are in play: the wait between offers follows now, which a test moves by
 * hand, while the countdown follows unscaled frame time and needs frames to run.
 */
#include "battle/hud/HUDComponent.h"
#include "battle/revive/PopupRewardPlayerRevive.h"
#include "battle/scenes/BattleHUDBuilder.h"
#include "core/pause/PauseManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/world/WorldManager.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "support/Fresh.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// An ad service that always has an ad and reports it watched at once.
class WatchedAd : public IRewardedAdFacade {
public:
    int shown = 0;
    bool CanShowRewardedAd() override { return true; }
    void ShowRewardedAd(ResultCallback onResult, const std::string& placement) override {
        ++shown;
        // The answer arrives before this call returns, so the caller must cope with being answered
        // while still inside its own request.
        onResult(true, placement);
    }
};

class ReviveOffer : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        // The lambda reads now through the fixture, so adding to now is enough to move the clock.
        // TearDown resets the clock because the lambda must not outlive the fixture.
        engine::Clock::SetUnixSecondsSource([this] { return now; });
        engine::Clock::SetLocalOffsetSource([] { return 0.0; });
        auto* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        popup = BattleHUDBuilder::Build(canvas->transform())->PopupRewardPlayerRevive();
        engine::Engine::Frame();
    }
    void TearDown() override {
        engine::Clock::Reset();
        Fresh::TearDown();
    }
    // Answers are appended rather than overwritten, so one given twice shows as a second element.
    void Open() {
        popup->OpenReward([this](bool revived) { results.push_back(revived); });
    }
    // Waits on unscaled time because an open offer pauses the game.
    void Seconds(double s) {
        const double end = engine::Time::unscaledTime() + s;
        while (engine::Time::unscaledTime() < end) engine::Engine::Frame();
    }
    void Click(const engine::Ref<engine::Button>& b) { b->onClick.Invoke(); }

    double now = 1'000'000;
    PopupRewardPlayerRevive* popup = nullptr;
    std::vector<bool> results;
};

TEST_F(ReviveOffer, TheFirstRequestEverIsRefusedAndRemembered) {
    // The refusal itself saves the flag, so the next request is granted with no time passed.
    EXPECT_FALSE(popup->CanRevive());
    EXPECT_TRUE(SaveLoadDataManager::Load<bool>(PopupRewardPlayerRevive::SAVE_KEY));
    EXPECT_TRUE(popup->CanRevive());
    // A later run reads the flag when the world starts.
    auto* again = engine::GameObject::Create("Again")->AddComponent<PopupRewardPlayerRevive>();
    EXPECT_FALSE(again->SecondReviveTime());
    WorldManager::OnInitialization().Invoke();
    EXPECT_TRUE(again->SecondReviveTime());
}

TEST_F(ReviveOffer, ADeclinedOfferKeepsTheNextOneTwoMinutesAway) {
    // Uses up the refused first request, so the refusal after 119 s can come from the wait alone.
    // One more step of 2 s makes 121 s, just past the two minutes.
    popup->CanRevive();
    Open();
    Click(popup->closeButton);
    EXPECT_EQ(results, std::vector<bool>{false});
    now += 119;
    EXPECT_FALSE(popup->CanRevive());
    now += 2;
    EXPECT_TRUE(popup->CanRevive());
}

TEST_F(ReviveOffer, TheCountdownDrainsInRealTimeWhileTheGameIsPaused) {
    Open();
    EXPECT_EQ(popup->timeText->text, "10");
    EXPECT_TRUE(PauseManager::isPause());
    EXPECT_FALSE(popup->backTapCloseButton->interactable());
    std::vector<std::string> texts;
    // Keeps a text only when it differs from the last one. The plain "10" shown at opening is not
    // in the list, since the first note comes after a frame.
    auto note = [&] {
        if (texts.empty() || texts.back() != popup->timeText->text) texts.push_back(popup->timeText->text);
    };
    const double opened = engine::Time::unscaledTime();
    while (popup->IsReviveNow() && engine::Time::unscaledTime() < opened + 20) {
        engine::Engine::Frame();
        note();
        // The checks leave out 1.45 to 1.55 s, where a frame may fall on either side of the
        // change.
        const double elapsed = engine::Time::unscaledTime() - opened;
        // The back-tap area wakes up 1.5 s into the offer.
        if (elapsed < 1.45) {
            EXPECT_FALSE(popup->backTapCloseButton->interactable()) << elapsed;
        }
        if (elapsed > 1.55) {
            EXPECT_TRUE(popup->backTapCloseButton->interactable()) << elapsed;
        }
    }
    const std::vector<std::string> expected{"10s", "9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s", "0s"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(PauseManager::isPause());
}

TEST_F(ReviveOffer, WithoutAnAdTheOfferEndsDeclinedExactlyOnce) {
    Open();
    popup->rewardedButton->OnClick();
    EXPECT_TRUE(popup->IsReviveNow());
    Click(popup->closeButton);
    Click(popup->closeButton);
    // Outlasts the ten-second countdown, so a timer still running after the close would add a
    // second answer.
    Seconds(11);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ReviveOffer, AWatchedAdRevivesExactlyOnce) {
    auto ad = std::make_shared<WatchedAd>();
    WatchRewardedButton::SetAdFacade(ad);
    Open();
    popup->rewardedButton->OnClick();
    Seconds(11);
    EXPECT_EQ(ad->shown, 1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(PauseManager::isPause());
}

TEST_F(ReviveOffer, ClosingLeavesAPauseHeldElsewhere) {
    // Pauses are held by name: closing the offer may release only its own, and the game stays
    // paused until "Default" is released too.
    PauseManager::Pause("Default");
    Open();
    Click(popup->closeButton);
    EXPECT_TRUE(PauseManager::isPause());
    EXPECT_EQ(PauseManager::pauseSources().count("Default"), 1u);
    PauseManager::Unpause("Default");
    EXPECT_FALSE(PauseManager::isPause());
}

}  // namespace
}  // namespace qel::test
