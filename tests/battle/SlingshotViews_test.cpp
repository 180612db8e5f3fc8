/*
 * Checks what the player sees while aiming: the material and colour of the preview dots, the
 * distance and power labels, the range circle with its arrow, and the line from the anchor to the
 * pointer. Some tests hand chosen numbers straight to the view methods, while the long drag and
 * the line go through a press and updates as in play. StartAiming has to come first in both kinds,
 * because it builds the scene and fills the fixture's pointers, which are null until then.
 */
#include "battle/SlingshotTestSupport.h"
#include "battle/hud/HUDComponent.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {
using engine::Color;
using engine::Vector3;

void ExpectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-5);
    EXPECT_NEAR(got.g, want.g, 1e-5);
    EXPECT_NEAR(got.b, want.b, 1e-5);
}

// The colour is compared for the high material alone, so the low row leaves it empty. At exactly
// 10.5 the dots already take the high material, although a release throws only beyond 10.5.
struct DotRow {
    float distance;
    const char* material;
    Color color;
};
class SlingshotDots : public SlingshotBattle, public ::testing::WithParamInterface<DotRow> {};

TEST_P(SlingshotDots, TakeTheLowOrHighMaterialAndTheColourOfTheDistance) {
    StartAiming();
    const auto row = GetParam();
    dots->UpdateColor(row.distance);
    for (auto& dot : dots->Spheres()) {
        auto* renderer = dot->GetComponentInChildren<engine::Renderer>(true);
        EXPECT_EQ(renderer->material.name, row.material);
        if (std::string(row.material) == SlingshotSceneBuilder::kHighPowerMaterial) ExpectColor(renderer->color(), row.color);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Table, SlingshotDots,
    ::testing::Values(DotRow{10.4f, SlingshotSceneBuilder::kLowPowerMaterial, {}},
                      DotRow{10.5f, SlingshotSceneBuilder::kHighPowerMaterial, SlingshotDragView::kGreen},
                      DotRow{30, SlingshotSceneBuilder::kHighPowerMaterial, SlingshotDragView::kYellow},
                      DotRow{51, SlingshotSceneBuilder::kHighPowerMaterial, SlingshotDragView::kRed},
                      DotRow{51.1f, SlingshotSceneBuilder::kHighPowerMaterial, SlingshotTrajectoryDrawer::kGrey}));

TEST_F(SlingshotBattle, ALongDragCreatesNoObjectsAndNoMaterials) {
    StartAiming();
    Press();
    MoveTo(Pull(3), 10);
    // Counted after the views have shown once, so objects made by the first pull do not count
    // against the loop.
    const auto objects = engine::Find::AllObjects(true).size();
    // The pointer jumps between two pulls from one update to the next, so the pull keeps moving
    // and updates are not dropped as still.
    for (int i = 0; i < 10000; ++i) MoveTo(Pull(i % 2 ? 1.3f : 3.0f));
    EXPECT_EQ(engine::Find::AllObjects(true).size(), objects);
    for (auto& dot : dots->Spheres()) {
        // A copy of the material under another name would be caught here.
        const auto& name = dot->GetComponentInChildren<engine::Renderer>(true)->material.name;
        EXPECT_TRUE(name == SlingshotSceneBuilder::kLowPowerMaterial || name == SlingshotSceneBuilder::kHighPowerMaterial);
    }
}

TEST_F(SlingshotBattle, DistanceTextsRoundUpTheirFeet) {
    StartAiming();
    // The same 4.3 reads 11 here but 9 on the map mark, where it doubles to 8.6 and rounds up. The
    // two labels convert differently and also differ in the space before the unit.
    view->UpdateDistanceText({0, 0, 0}, 4.3f);
    EXPECT_EQ(view->powerText->text, "11 ft");
    EXPECT_TRUE(view->powerText->gameObject()->activeSelf());
    auto* mark = engine::Find::ObjectOfType<SlingshotMapMark>();
    mark->Draw(4.3f);
    EXPECT_EQ(mark->markTest->text, "9ft");
    view->UpdatePowerText({0, 0, 0}, 42);
    EXPECT_EQ(view->powerText->text, "42%");
}

TEST_F(SlingshotBattle, TheRangeCircleStaysHiddenWithBothSwitchesOff) {
    StartAiming();
    auto* circle = view->circleSprite->gameObject();
    view->ShowDragRadius({0, 0, 0}, 20, {0, 3, 20}, false);
    // Show must not bring back a circle that is switched off.
    view->Show();
    EXPECT_FALSE(circle->activeSelf());
    view->ShowDragRadius({1, 0, 2}, 20, {0, 3, 20}, true);
    EXPECT_TRUE(circle->activeSelf());
    EXPECT_EQ(circle->transform()->position(), Vector3(1, 3, 2));
    EXPECT_NEAR(circle->transform()->localScale().x, 10, 1e-5);
}

// Pairs a throw direction in the world with the arrow's place in the circle's plane, where world x
// stays x, world z becomes y and height is ignored. At 0 degrees the arrow points along local y,
// and -90 turns it towards x. A throw straight up has no horizontal part, so the arrow sits at the
// centre.
struct ArrowRow {
    Vector3 direction;
    Vector3 local;
    float degrees;
};
class SlingshotArrow : public SlingshotBattle, public ::testing::WithParamInterface<ArrowRow> {};

TEST_P(SlingshotArrow, PointsAlongTheThrowOnTheCircle) {
    StartAiming();
    const auto row = GetParam();
    view->ShowDragRadius({0, 0, 0}, 10, row.direction, true);
    auto* arrow = view->arrowSprite.get();
    EXPECT_NEAR(glm::distance(arrow->localPosition(), row.local), 0, 1e-4);
    const auto expected = glm::angleAxis(glm::radians(row.degrees), Vector3(0, 0, 1));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(arrow->localRotation(), expected)), 1, 1e-5);
}
INSTANTIATE_TEST_SUITE_P(Table, SlingshotArrow,
                         ::testing::Values(ArrowRow{{5, 1, 0}, {2.06f, 0, 0}, -90}, ArrowRow{{0, 1, 7}, {0, 2.06f, 0}, 0},
                                           ArrowRow{{0, 9, 0}, {0, 0, 0}, -90}));

TEST_F(SlingshotBattle, TheDragLineRunsFromTheAnchorToTheLivePointer) {
    StartAiming();
    Press();
    MoveTo(Pull(3), 10);
    auto* line = view->dragLineRenderer.get();
    ASSERT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 2);
    // Both ends lie on screen where the anchor and the pointer are.
    const auto anchor = camera->WorldToScreenPoint(line->GetPosition(0));
    const auto pointer = camera->WorldToScreenPoint(line->GetPosition(1));
    // Dropping z compares pixels alone, so the line may lie at another depth than the drag plane.
    EXPECT_NEAR(glm::distance(engine::Vector2(anchor), Screen(drag->StartMousePos())), 0, 0.05f);
    EXPECT_NEAR(glm::distance(engine::Vector2(pointer), Screen(Pull(3))), 0, 0.05f);
    ReleaseAt(Pull(3));
    EXPECT_FALSE(line->enabled());
}

}  // namespace
}  // namespace qel::test
