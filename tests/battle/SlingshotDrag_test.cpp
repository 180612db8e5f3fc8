/*
 * Plays the slingshot from the press to the launch of the shell without a real pointer: the
 * fixture invokes the input events with screen points, which the controller hooks while it is
 * active, and the tests read back the phase, direction, preview dots and shell. The order is an
 * active sling, a press, drag updates and a release. Several updates are needed because the pulled
 * point trails the pointer. The cases cover which pulls are valid, when a release throws, what a
 * failed or interrupted drag leaves behind, and what switching the sling on and off does.
 */
#include "battle/SlingshotTestSupport.h"
#include "battle/trenches/TrenchPoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {
using engine::Vector3;
using Phase = SlingshotDrag::DragPhase;

// Degrees count from straight back, positive towards +x. The rows at 59.9 and 61 stand on either
// side of the limit, with a little room for rounding in the trip through screen pixels.
struct AngleRow {
    float degrees;
    bool valid;
};
class SlingshotAngle : public SlingshotBattle, public ::testing::WithParamInterface<AngleRow> {};

TEST_P(SlingshotAngle, APullMoreThanSixtyDegreesOffStraightBackIsInvalid) {
    StartAiming();
    Press();
    const Vector3 at = Pull(2, GetParam().degrees);
    MoveTo(at);
    EXPECT_EQ(drag->IsDragValid(Screen(at)), GetParam().valid);
}
INSTANTIATE_TEST_SUITE_P(Table, SlingshotAngle,
                         ::testing::Values(AngleRow{0, true}, AngleRow{-45, true}, AngleRow{59.9f, true},
                                           AngleRow{61, false}, AngleRow{-61, false}, AngleRow{150, false}));

TEST_F(SlingshotBattle, AnInvalidPullFreezesThePhaseAndTheVisuals) {
    StartAiming();
    Press();
    MoveTo(Pull(2), 10);
    ASSERT_TRUE(DotsShown());
    // The smoothed point swings round until it lies more than 60 degrees off.
    const Vector3 sideways = Pull(2, 100);
    // Angle in degrees between the smoothed pull and straight back (-z): a pull of (1, 0, -1) has
    // a cosine of 1 / 1.414 and gives 45.
    auto offBack = [&] {
        const Vector3 pull = drag->CurrMousePos() - drag->StartMousePos();
        return glm::degrees(std::acos(-pull.z / glm::length(pull)));
    };
    // Stopping beyond 61 rather than 60 leaves a degree of margin. The cap of 60 updates keeps a
    // point that does not swing far enough from looping on, and the assert then reports it.
    for (int i = 0; i < 60 && offBack() <= 61; ++i) MoveTo(sideways);
    ASSERT_GT(offBack(), 61);
    const Vector3 dir = drag->CurrDir();
    const auto phase = drag->Phase();
    // Hidden by hand, so dots that come back would betray a redraw. Twelve updates in a row
    // include at least two fifth updates, the ones that take a sample.
    dots->Hide();
    MoveTo(sideways, 12);
    EXPECT_EQ(drag->CurrDir(), dir);
    EXPECT_EQ(drag->Phase(), phase);
    EXPECT_FALSE(DotsShown());
}

TEST_F(SlingshotBattle, APointerAboveTheAnchorOnScreenIsInvalid) {
    StartAiming();
    Press();
    MoveTo(Pull(2), 10);
    // Screen y grows upwards, and with the camera behind the player a straight pull back lies
    // lower on screen than the anchor. Five pixels over the anchor are enough to be refused.
    auto above = Screen(drag->StartMousePos());
    above.y += 5;
    EXPECT_TRUE(drag->IsDragValid(Screen(Pull(2))));
    EXPECT_FALSE(drag->IsDragValid(above));
    // Released there, a full pull does not throw.
    ReleaseScreen(above);
    EXPECT_FALSE(Thrown());
}

TEST_F(SlingshotBattle, AStillFingersFifthUpdateIsDroppedWithoutRedrawing) {
    StartAiming();
    Press();
    // The first sample (the fifth update) sees the pull grow from nothing.
    MoveTo(Pull(2), 5);
    ASSERT_TRUE(DotsShown());
    MoveTo(Pull(2), 3);
    // Eight updates are done. Hiding the dots by hand turns DotsShown into a check of whether the
    // next update draws.
    dots->Hide();
    MoveTo(Pull(2));  // the ninth: drawn
    EXPECT_TRUE(DotsShown());
    dots->Hide();
    MoveTo(Pull(2));  // the tenth: held still since the last sample, dropped
    EXPECT_FALSE(DotsShown());
    MoveTo(Pull(2));
    EXPECT_TRUE(DotsShown());
}

TEST_F(SlingshotBattle, ComingBackToTheAnchorHidesThePullAndPullingOutAgainShowsItAtOnce) {
    StartAiming();
    Press();
    MoveTo(Pull(2.5f), 10);
    ASSERT_EQ(drag->Phase(), Phase::PullingOut);
    ASSERT_TRUE(DotsShown());
    // Keeps the phases in the order they appear, without repeats, so a jump straight from
    // PullingOut to Hidden fails too.
    std::vector<Phase> seen{drag->Phase()};
    for (int i = 0; i < 80 && drag->Phase() != Phase::Hidden; ++i) {
        MoveTo(Pull(0.2f));
        if (drag->Phase() != seen.back()) seen.push_back(drag->Phase());
    }
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::PullingOut, Phase::Returning, Phase::Hidden}));
    EXPECT_FALSE(DotsShown());
    EXPECT_FALSE(view->dragSprite->gameObject()->activeSelf());
    int updates = 0;
    // The pulled point trails the pointer, so the update that leaves Hidden is not fixed in
    // advance; the counter ends the loop if the phase is stuck.
    while (drag->Phase() == Phase::Hidden && updates < 40) {
        MoveTo(Pull(3));
        ++updates;
        // Shown in the very update that leaves Hidden.
        EXPECT_EQ(DotsShown(), drag->Phase() == Phase::PullingOut);
    }
    EXPECT_EQ(drag->Phase(), Phase::PullingOut);
}

TEST_F(SlingshotBattle, AFullPullThrowsOnceAndLaterPressesDoNothing) {
    StartAiming();
    FullThrow();
    ASSERT_TRUE(drag->ThrowSuccess());
    EXPECT_TRUE(Thrown());
    auto* shell = HeldShell();
    // No frame runs from here to the last check, so gravity cannot change the velocity and an
    // exact comparison holds.
    const Vector3 velocity = shell->RB()->velocity();
    // A second press and pull neither aims again nor touches the shell in flight.
    Press();
    MoveTo(Pull(3), 10);
    EXPECT_FALSE(DotsShown());
    ReleaseAt(Pull(3));
    EXPECT_EQ(shell->RB()->velocity(), velocity);
}

TEST_F(SlingshotBattle, AReleaseThrowsOnlyBeyondTenAndAHalf) {
    StartAiming();
    // The full-pull speed at which the preview lands exactly 10.5 from the actor.
    Press();
    MoveTo(Pull(3), 10);
    const Vector3 from = actor->transform()->position();
    // Sets the speed of a full pull, which the calculator keeps in maxDistance, and returns the
    // preview's range from the actor. The setting outlasts the call, so the drag goes on with the
    // speed tried last.
    auto landsAt = [&](float topSpeed) {
        calculator->maxDistance = topSpeed;
        return calculator->CalculateLandingDistance(from, calculator->CalculateForce(drag->StartMousePos(), drag->CurrMousePos()).velocity);
    };
    // Solves range = v * v * sin(2a) / g for v, with the lift a = atan(0.3): sin(2a) is 0.6 / 1.09
    // = 0.5505, so v is sqrt(103.005 / 0.5505), about 13.68. Rounding can miss the limit by a
    // hair, so the loop then moves the speed one float step at a time until the range is exactly
    // 10.5f.
    float speed = std::sqrt(10.5f * 9.81f / std::sin(2 * std::atan(0.3f)));
    for (int i = 0; i < 400 && landsAt(speed) != 10.5f; ++i)
        speed = std::nextafter(speed, landsAt(speed) < 10.5f ? 100.0f : 0.0f);
    ASSERT_EQ(landsAt(speed), 10.5f);
    // The drag's own distance still comes from the earlier speed; further updates make it measure
    // with the one just found.
    MoveTo(Pull(3), 5);
    ASSERT_EQ(drag->CurrDistance(), 10.5f);
    ReleaseAt(Pull(3));
    EXPECT_FALSE(Thrown());

    // Range grows with the square of the speed, so a factor of 1.001 takes 10.5 to about 10.52,
    // just past the limit.
    calculator->maxDistance = speed * 1.001f;
    Press();
    MoveTo(Pull(3), 10);
    ASSERT_GT(drag->CurrDistance(), 10.5f);
    ReleaseAt(Pull(3));
    EXPECT_TRUE(Thrown());
}

// The callback takes the base fixture because the parameterised one is declared after this struct
// and depends on it. The lambdas cast back down, which is valid since the test passes its own
// *this.
struct FailRow {
    const char* name;
    // Leads the drag to a release that must not throw.
    void (*fail)(SlingshotBattle&);
};
// The using lines make protected members public, because the row lambdas are not members of the
// fixture.
class SlingshotFailedRelease : public SlingshotBattle, public ::testing::WithParamInterface<FailRow> {
public:
    using SlingshotBattle::drag;
    using SlingshotBattle::MoveTo;
    using SlingshotBattle::Press;
    using SlingshotBattle::Pull;
    using SlingshotBattle::ReleaseAt;
    using SlingshotBattle::ReleaseScreen;
    using SlingshotBattle::Screen;
    using SlingshotBattle::actor;
};

TEST_P(SlingshotFailedRelease, KeepsTheShellInHandAndANewPressAims) {
    StartAiming();
    GetParam().fail(*this);
    EXPECT_FALSE(Thrown()) << GetParam().name;
    EXPECT_FALSE(drag->ThrowSuccess());
    EXPECT_FALSE(DotsShown());
    // One row moves the actor onto the pulled point; back at the origin, the retry starts alike
    // for the four rows.
    actor->transform()->setPosition({0, 0, 0});
    FullThrow();
    EXPECT_TRUE(Thrown()) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(
    Table, SlingshotFailedRelease,
    ::testing::Values(
        FailRow{"above the anchor",
                [](SlingshotBattle& t) {
                    auto& s = static_cast<SlingshotFailedRelease&>(t);
                    s.Press();
                    s.MoveTo(s.Pull(3), 10);
                    auto above = s.Screen(s.drag->StartMousePos());
                    above.y += 20;
                    s.ReleaseScreen(above);
                }},
        FailRow{"no pull yet",
                [](SlingshotBattle& t) {
                    auto& s = static_cast<SlingshotFailedRelease&>(t);
                    s.Press();
                    // The pointer is far out at the release, but no drag update has come in, so
                    // the pull is still nothing.
                    s.ReleaseAt(s.Pull(3));
                }},
        FailRow{"pointer at the actor",
                [](SlingshotBattle& t) {
                    auto& s = static_cast<SlingshotFailedRelease&>(t);
                    s.Press();
                    s.MoveTo(s.Pull(3), 10);
                    // The actor moves after the pull was measured as long enough, so the release
                    // has to look at the actor's place again to refuse the throw.
                    s.actor->transform()->setPosition(s.drag->CurrMousePos());
                    s.ReleaseAt(s.Pull(3));
                }},
        FailRow{"short pull", [](SlingshotBattle& t) {
                    auto& s = static_cast<SlingshotFailedRelease&>(t);
                    s.Press();
                    // With speeds from 5 to 22.5, as in the calculator tests, this pull gives 5 +
                    // 17.5 * 0.44 = 12.7 and a range near 9.05, short of 10.5.
                    s.MoveTo(s.Pull(1.1f), 10);
                    s.ReleaseAt(s.Pull(1.1f));
                }}));

TEST_F(SlingshotBattle, AnInterruptDropsTheDragAndItsRelease) {
    StartAiming();
    auto* sling = InGameManager::SlingshotController();
    Press();
    MoveTo(Pull(3), 10);
    ASSERT_TRUE(DotsShown());
    sling->StopDrag();
    EXPECT_FALSE(DotsShown());
    EXPECT_FALSE(sling->IsEnableInput());
    // The release event still arrives after the stop, as when a finger lifts later, and has to be
    // ignored.
    ReleaseAt(Pull(3));
    EXPECT_FALSE(Thrown());
    sling->StartDrag();
    EXPECT_TRUE(sling->IsEnableInput());
    FullThrow();
    EXPECT_TRUE(Thrown());
}

TEST_F(SlingshotBattle, TheMapMarkIsMeasuredAtActivationOnly) {
    StartAiming();
    auto* mark = engine::Find::ObjectOfType<SlingshotMapMark>();
    const std::string atStart = mark->markTest->text;
    EXPECT_EQ(atStart.substr(atStart.size() - 2), "ft");
    EXPECT_TRUE(mark->tr->gameObject()->activeSelf());
    // Moving the actor changes the distance to be measured, so an unchanged text proves that
    // dragging does not measure again.
    actor->transform()->setPosition({0, 0, 6});
    Press();
    MoveTo(Pull(3), 10);
    EXPECT_EQ(mark->markTest->text, atStart);
    auto* sling = InGameManager::SlingshotController();
    sling->DeactivateSling();
    EXPECT_FALSE(mark->tr->gameObject()->activeSelf());
    sling->ActivateSling(actor);
    EXPECT_NE(mark->markTest->text, atStart);
}

TEST_F(SlingshotBattle, TheControllerHooksTheInputEventsOnceWhileActive) {
    StartAiming();
    auto* sling = InGameManager::SlingshotController();
    // Counted with the sling already active, so a second activation that hooked again would raise
    // it by one.
    const auto hooked = SlingshotInputView::OnDragUpdated().Count();
    sling->ActivateSling(actor);
    EXPECT_EQ(SlingshotInputView::OnDragUpdated().Count(), hooked);
    sling->DeactivateSling();
    EXPECT_EQ(SlingshotInputView::OnDragUpdated().Count(), hooked - 1);
    EXPECT_FALSE(SlingshotInputView::IsEnableInput());
    // Equal counts show that neither the press hook nor the release hook is left behind alone.
    EXPECT_EQ(SlingshotInputView::OnStartDrag().Count(), SlingshotInputView::OnRelease().Count());
}

TEST_F(SlingshotBattle, AShotSavedAtItsHitShowsAtTheNextActivationFromThatPoint) {
    StartAiming();
    auto* pointGo = engine::GameObject::Create("Point");
    auto* point = pointGo->AddComponent<TrenchPoint>();
    // The actor joins the point after the sling was activated, so the sling is switched off and on
    // to take it in. No shot is saved there yet, hence the hidden marker.
    point->AddObject(actor->TrenchObject(), false, false);
    auto* sling = InGameManager::SlingshotController();
    sling->DeactivateSling();
    sling->ActivateSling(actor);
    auto* last = engine::Find::ObjectOfType<SlingshotLastShotDrawer>();
    EXPECT_FALSE(last->pointTr->gameObject()->activeSelf());
    FullThrow();
    auto* shell = HeldShell();
    ASSERT_TRUE(shell && shell->IsThrowed());
    const float distance = drag->CurrDistance();
    // Invoked by hand in place of a collision, since no frames run here; this is the moment the
    // shot is saved.
    shell->OnHitSomethingAction.Invoke(shell);
    const auto saved = point->ShowLastShot();
    EXPECT_EQ(saved.positions.size(), 6u);
    EXPECT_FLOAT_EQ(saved.power, distance + 0.9f);
    sling->DeactivateSling();
    sling->ActivateSling(actor);
    EXPECT_TRUE(last->pointTr->gameObject()->activeSelf());
    // A distance of 28.4 would be saved as 29.3, double to 58.6 and read 59ft.
    EXPECT_EQ(last->powerText->text, std::to_string(static_cast<int>(std::ceil((distance + 0.9f) * 2))) + "ft");
}

}  // namespace
}  // namespace qel::test
