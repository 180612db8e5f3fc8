/*
 * Pins down when a ShowableComponent acts on Show and Hide, when callbacks fire and when the panel
 * stops taking input. Each test makes a panel with Make, starts one or two overlapping calls and
 * steps simulated time to a moment inside or after the fade. IsShow changes with the call, while
 * opacity follows over time, and many of the rules come from that gap.
 */
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "uiframework/UiFrameworkSupport.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class ShowableTest : public Fresh {
protected:
    ShowableComponent* Make(float alpha) {
        // Opacity also decides the starting input flags: HiddenPanel turns them on only above
        // zero.
        showable = HiddenPanel("Panel", nullptr, alpha)->GetComponent<ShowableComponent>();
        group = showable->CanvasGroup();
        return showable;
    }
    ShowableComponent* showable = nullptr;
    engine::CanvasGroup* group = nullptr;
};

// Which calls act, from a fresh component, by the opacity the scene gave its group.
struct SkipCase {
    const char* name;
    float startAlpha;
    bool hide;  // else show
    bool acts;
};
// A fresh component reports IsShow as false even when the scene left it opaque. So Show acts at
// opacity 1, and Hide acts there too, since it skips only when the panel is both not shown and
// transparent.
const SkipCase kSkipCases[] = {
    {"show_from_hidden", 0, false, true},
    {"show_from_scene_visible", 1, false, true},
    {"hide_from_hidden", 0, true, false},
    {"hide_from_scene_visible", 1, true, true},
};

TEST_F(ShowableTest, SkipRulesLookAtIsShowForShowAndAlsoOpacityForHide) {
    for (const auto& c : kSkipCases) {
        SCOPED_TRACE(c.name);
        // Destroys the panel of the previous row, so Make has to refresh both pointers before they
        // are used.
        engine::Engine::ResetAll();
        Make(c.startAlpha);
        int calls = 0;
        if (c.hide)
            showable->Hide([&] { ++calls; }, 0.25f, 0);
        else
            showable->Show([&] { ++calls; }, 0.25f);
        Seconds(0.5);
        EXPECT_EQ(calls, c.acts ? 1 : 0);
        EXPECT_EQ(showable->IsShow(), !c.hide);
        EXPECT_FLOAT_EQ(group->alpha, c.hide ? 0.0f : c.acts ? 1.0f : c.startAlpha);
    }
}

TEST_F(ShowableTest, ShowDuringFadeInNeverCallsItsCallbackButTheFirstFires) {
    Make(0);
    int first = 0, second = 0;
    showable->Show([&] { ++first; }, 0.25f);
    Seconds(0.1);
    // IsShow is already true, so this call is skipped and its callback is lost. Code that must run
    // after a fade cannot rely on a second Show.
    showable->Show([&] { ++second; }, 0.25f);
    Seconds(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(ShowableTest, ShowRightAfterHideKillsTheFadeOutAndItsCallback) {
    Make(0);
    showable->ShowImmediately();
    int hidden = 0;
    showable->Hide([&] { ++hidden; }, 0.25f, 0);
    Seconds(0.1);
    const float mid = group->alpha;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    showable->Show();
    Seconds(0.5);
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(ShowableTest, HideWithDelayKeepsInputUntilTheFadeOutEnds) {
    Make(0);
    showable->Show();
    int done = 0;
    showable->Hide([&] { ++done; }, 0.25f, 3);
    // The state flips at once, although the panel stays visible and usable for the 3 s of delay.
    EXPECT_FALSE(showable->IsShow());
    Seconds(0.5);
    // The fade-in was not killed and ran to the end.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The fade-out runs from 3 to 3.25 s; input stays on until it ends.
    Seconds(2.6);  // 3.1 s: inside the fade-out
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(done, 0);
    Seconds(0.3);  // 3.4 s: past delay + fade
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(done, 1);
}

TEST_F(ShowableTest, HideWithoutDelayStopsInputAtOnce) {
    Make(0);
    showable->ShowImmediately();
    showable->Hide(0);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts);
    // No frame has run yet, so the panel is still opaque while input is already off.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(ShowableTest, ShowImmediatelyWhileFadingInLeavesTheFadeRunning) {
    Make(0);
    showable->Show();
    Seconds(0.1);
    const float mid = group->alpha;
    showable->ShowImmediately();
    // IsShow was already true, so the call neither jumps to full opacity nor stops the running
    // fade.
    EXPECT_FLOAT_EQ(group->alpha, mid);
    EXPECT_TRUE(engine::Tweens::IsTweening(group));
}

TEST_F(ShowableTest, FadesRunWhileTheGameIsPaused) {
    Make(0);
    // With a time scale of zero, scaled time stands still, so the fades must run on unscaled time.
    engine::Time::setTimeScale(0);
    showable->Show();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    showable->Hide(1);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

}  // namespace
}  // namespace qel::test
