/*
 * Plays pointer input on button widgets and checks which callbacks fire and what state is left
 * behind. Boxes are placed in screen pixels, so the pointer coordinates can be compared directly
 * with the rectangles given to Box. Input goes through the event system, except in the position
 * punch test, which calls Clicked on an object outside the canvas. Between presses the tests run
 * the engine, since taps, holds and double taps differ only in elapsed time. Listeners capture
 * local counters by reference, so a widget must not fire after those locals are gone.
 */
#include "ui/widgets/Controls.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using qel::ButtonActive;
using qel::ButtonHold;
using qel::ButtonPunch;
using qel::DoubleClickImage;
using qel::LeftRightButtonsComponent;

// Only names the suite; the canvas, Box and Tap come from WidgetsTest.
class ControlsTest : public qel::test::WidgetsTest {};

// ---------------------------------------------------------------- ButtonHold

struct HoldCase {
    // One press and its expected outcome. holds is the total after release, while
    // holdsBeforeRelease counts those fired with the pointer still down.
    const char* name;
    double pressSeconds;
    bool releaseOutside;
    int clicks;
    int holds;
    int holdsBeforeRelease;
};

TEST_F(ControlsTest, ButtonHoldTellsTapsFromHolds) {
    // A press has three outcomes: 0.1 s is a click, 2.1 s is a hold, and 1.0 s is too long for the
    // one and too short for the other.
    const HoldCase cases[] = {
        {"short tap", 0.1, false, 1, 0, 0},
        {"released between tap and hold", 1.0, false, 0, 0, 0},
        {"held to the hold time", 2.1, false, 0, 1, 1},
        {"tap released outside", 0.1, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Box(std::string("Hold") + c.name, {100, 100, 200, 100});
        auto* hold = go->AddComponent<ButtonHold>();
        hold->ResetAllListeners();
        int clicks = 0, holds = 0, downs = 0, ups = 0;
        hold->onClickAction.Add(nullptr, [&] { ++clicks; });
        hold->onHoldAction.Add(nullptr, [&] { ++holds; });
        hold->onPressDownAction.Add(nullptr, [&] { ++downs; });
        hold->onPressUpAction.Add(nullptr, [&] { ++ups; });

        Events()->PointerDown({150, 150});
        EXPECT_EQ(downs, 1);
        Run(c.pressSeconds);
        // Saved before the release to prove that the hold fires from the timer while pressed, not
        // when the pointer goes up.
        const int holdsWhilePressed = holds;
        Vector2 releaseAt{150, 150};
        if (c.releaseOutside) {
            releaseAt = {450, 800};
            // The button spans x 100 to 300 and y 100 to 200, so this move takes the pointer off
            // it before the release. The click is then lost, but onPressUpAction still fires once.
            Events()->PointerMove(releaseAt);
        }
        Events()->PointerUp(releaseAt);
        Run(2.5);  // a hold routine left running would fire now

        EXPECT_EQ(holdsWhilePressed, c.holdsBeforeRelease);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(holds, c.holds);
        EXPECT_EQ(ups, 1);
        EXPECT_FALSE(hold->isHolding);
        EXPECT_FLOAT_EQ(hold->holdTimer, 0);
        // The next case puts its box in the same place, and the counters captured by these
        // listeners end with this iteration, so the button has to go now.
        engine::DestroyImmediate(go);
    }
}

TEST_F(ControlsTest, ButtonHoldResetKeepsTheClickCountOfHoldButtonsOnly) {
    auto* hold = Box("Hold", {100, 100, 200, 100})->AddComponent<ButtonHold>();
    int clicks = 0;
    hold->onClickAction.Add(nullptr, [&] { ++clicks; });
    Tap({150, 150});
    EXPECT_EQ(hold->clickCount, 1);

    // With status true a reset leaves clickCount at 1; with false it goes to 0. The click listener
    // is dropped as well, so the last tap no longer raises clicks.
    hold->UpdateStatus(true);
    hold->ResetAllListeners();
    EXPECT_EQ(hold->clickCount, 1);
    hold->UpdateStatus(false);
    hold->ResetAllListeners();
    EXPECT_EQ(hold->clickCount, 0);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "the old listener was dropped";
}

// ---------------------------------------------------------------- DoubleClickImage

TEST_F(ControlsTest, DoubleClickImageFiresOnTapsCloserThanTheDelay) {
    auto* image = Box("Double", {100, 100, 200, 200})->AddComponent<DoubleClickImage>();
    int actions = 0;
    image->action.Add(nullptr, [&] { ++actions; });

    Tap({150, 150});
    EXPECT_EQ(actions, 0) << "a first tap is never a double tap, even at the start of the game";
    // The delay lies between the two gaps used here: 0.3 s counts as a double tap and 0.6 s does
    // not.
    Run(0.3);
    Tap({150, 150});
    EXPECT_EQ(actions, 1);
    Run(0.3);
    // A tap that completed a double also serves as the first of the next pair, so three quick taps
    // give two actions.
    Tap({150, 150});
    EXPECT_EQ(actions, 2);
    Run(0.6);
    Tap({150, 150});
    EXPECT_EQ(actions, 2) << "too slow";

    image->oneClick = true;
    Tap({150, 150});
    EXPECT_EQ(actions, 3);
}

// ---------------------------------------------------------------- LeftRightButtonsComponent

TEST_F(ControlsTest, LeftRightButtonsStopAtTheirBounds) {
    // Builds an arrow button with its two looks, handing back the Button through the reference and
    // the ButtonActive as the result.
    auto makeButton = [&](const char* name, engine::Rect r, engine::Button*& button) {
        auto* go = Box(name, r);
        button = go->AddComponent<engine::Button>();
        auto* active = go->AddComponent<ButtonActive>();
        active->activeButtonSprite = "ArrowOn";
        active->nonActiveButtonSprite = "ArrowOff";
        active->activeButtonSpriteColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
        return active;  // the inactive colour is left unset
    };
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    auto* leftActive = makeButton("Left", {0, 0, 100, 100}, left);
    auto* rightActive = makeButton("Right", {400, 0, 100, 100}, right);
    auto* lr = Box("LeftRight", {200, 500, 10, 10})->AddComponent<LeftRightButtonsComponent>();
    lr->leftButton = left;
    lr->rightButton = right;
    lr->leftButtonActive = leftActive;
    lr->rightButtonActive = rightActive;
    // The allowed range is 0 to 3 with both ends included.
    lr->firstNum = 0;
    lr->UpdateLastNum(3);

    std::vector<int> reportsLeft, reportsRight;
    lr->Init([&](int n) { reportsLeft.push_back(n); }, [&](int n) { reportsRight.push_back(n); });
    // Sets the starting number and with it both arrows: at 0 the left one is off and the right one
    // on.
    lr->UpdateCurrNum(0);

    auto* leftImage = left->GetComponent<engine::Image>();
    auto* rightImage = right->GetComponent<engine::Image>();
    EXPECT_EQ(leftImage->sprite, "ArrowOff");
    EXPECT_EQ(leftImage->color, engine::Color::White()) << "an unset inactive colour shows white";
    EXPECT_EQ(rightImage->sprite, "ArrowOn");

    Tap({50, 50});
    EXPECT_TRUE(reportsLeft.empty());
    EXPECT_EQ(lr->currNum, 0);

    // Four taps from 0 give only three reports, 1, 2 and 3; the fourth meets the upper bound and
    // is ignored.
    for (int i = 0; i < 4; ++i) Tap({450, 50});
    EXPECT_EQ(reportsRight, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lr->currNum, 3);
    EXPECT_EQ(rightImage->sprite, "ArrowOff");
    EXPECT_EQ(leftImage->sprite, "ArrowOn");
    EXPECT_EQ(leftImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1));

    // Stepping down from 3 to 2 also turns the right arrow back on.
    Tap({50, 50});
    EXPECT_EQ(reportsLeft, (std::vector<int>{2}));
    EXPECT_EQ(rightImage->sprite, "ArrowOn");

    // A second Init replaces the handlers instead of adding to them.
    int again = 0;
    lr->Init([&](int) { ++again; }, [&](int) { ++again; });
    // The number was 2 before the second Init, so a step to the right is still allowed. Had the
    // old handler stayed, reportsRight would grow to four.
    Tap({450, 50});
    EXPECT_EQ(again, 1);
    EXPECT_EQ(reportsRight.size(), 3u);
}

// ---------------------------------------------------------------- ButtonPunch

TEST_F(ControlsTest, ButtonPunchClickedTwiceCompletesOnceForTheSecondClick) {
    auto* go = Box("Punch", {100, 100, 100, 100});
    go->AddComponent<engine::Button>();
    auto* punch = go->AddComponent<ButtonPunch>();
    const Vector3 start = go->transform()->localScale();
    int completes = 0;
    punch->OnComplete.Add(nullptr, [&] { ++completes; });

    Tap({150, 150});
    EXPECT_TRUE(punch->IsPlayed);
    Run(0.05);
    // The second tap lands while the first punch is still playing and raises the index to 2. The
    // interrupted punch must not report completion, which leaves one OnComplete for both taps.
    Tap({150, 150});
    EXPECT_EQ(punch->animationIndex(), 2);
    Run(0.5);

    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(punch->IsPlayed);
    const Vector3 end = go->transform()->localScale();
    EXPECT_NEAR(end.x, start.x, 1e-4);
    EXPECT_NEAR(end.y, start.y, 1e-4);
}

TEST_F(ControlsTest, ButtonPunchInPositionModeSwingsAroundWhereTheButtonStands) {
    auto* go = engine::GameObject::Create("WorldButton");
    // Far from the origin on purpose: a punch applied as an absolute position would throw the
    // button about 500 units away, well over PunchPower.
    go->transform()->setPosition({300, 400, 5});
    auto* punch = go->AddComponent<ButtonPunch>();
    punch->PunchType = qel::PunchType::Position;
    const Vector3 start = go->transform()->position();

    punch->Clicked();
    float furthest = 0;
    // The punch ends where it began, so the distance is sampled after each frame to catch the
    // swing.
    for (int frame = 0; frame < 30; ++frame) {
        engine::Engine::Frame();
        furthest = std::max(furthest, glm::length(go->transform()->position() - start));
    }
    EXPECT_GT(furthest, 0.0f) << "it did punch";
    EXPECT_LE(furthest, std::abs(punch->PunchPower) + 1e-4f) << "the punch is an offset, not a position";
    const Vector3 end = go->transform()->position();
    EXPECT_NEAR(end.x, 300, 1e-4);
    EXPECT_NEAR(end.y, 400, 1e-4);
    EXPECT_NEAR(end.z, 5, 1e-4);
    EXPECT_FALSE(punch->IsPlayed);
}

}  // namespace
