/*
 * Checks how anchors, pivot, size and anchored position place a rect inside its parent, and how a
 * canvas and its scaler fit that layout to the screen. The table tests build a small tree, set the
 * inputs of one row and compare rects or world corners with worked numbers. Parent and child tests
 * without a canvas read the result straight after the setters, while the canvas tests first run a
 * forced canvas update. The later tests cover the screen's safe area and the way an image sizes
 * and draws itself.
 */
#include "UITestSupport.h"

#include <glm/gtc/epsilon.hpp>

namespace {
using namespace engine;
using namespace qel::test;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A child of a 200 x 100 parent whose pivot is its centre (so the parent spans
// x -100..100, y -50..50 in its own space).
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect localRect;       // the child's rect, around its pivot
    Rect inParent;        // where it lies in the parent's space
};

// The size is the anchor span plus sizeDelta, and the pivot lands at the anchor point plus
// anchoredPosition. In TopRightCornerPivotTopRight the anchor is (100, 50), so the pivot is at
// (90, 40), and a 40 x 20 rect reaching left and down from it starts at (50, 20). In
// HalfStretchLeft the anchors span x -100..0, so the width is 100 + 0, and the offset of 5 moves
// the left edge to -95.
const RectCase kRectCases[] = {
    {"CentredFixed", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {-20, -10, 40, 20}, {-20, -10, 40, 20}},
    {"CentredMoved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -5}, {40, 20}, {-20, -10, 40, 20}, {10, -15, 40, 20}},
    {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 20}, {0, 0, 40, 20}, {-100, -50, 40, 20}},
    {"TopRightCornerPivotTopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {-40, -20, 40, 20}, {50, 20, 40, 20}},
    {"StretchFull", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {-100, -50, 200, 100}},
    {"StretchWithInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {-90, -45, 180, 90}},
    {"StretchWidthTopBand", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {-100, -30, 200, 30}, {-100, 20, 200, 30}},
    {"PivotBottomLeftAtCentre", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {40, 20}, {0, 0, 40, 20}, {0, 0, 40, 20}},
    {"HalfStretchLeft", {0, 0}, {.5f, 1}, {0, .5f}, {5, 0}, {0, 0}, {0, -50, 100, 100}, {-95, -50, 100, 100}},
};

class UIRectTable : public qel::test::UIFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(UIRectTable, RectAndPlacementFollowAnchorsAndPivot) {
    const RectCase& c = GetParam();
    GameObject* parent = CreateUIObject("parent");
    RectOf(parent)->setSizeDelta({200, 100});
    GameObject* child = CreateUIObject("child", parent->transform());
    RectTransform* rt = RectOf(child);
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);

    // No canvas or layout pass is involved, so the rect has to be right from the setters alone.
    ExpectRect(rt->rect(), c.localRect.x, c.localRect.y, c.localRect.width, c.localRect.height);
    auto corners = rt->GetWorldCorners();  // the parent sits at the origin unscaled
    // Corner 0 is the bottom left and corner 2 the top right, which makes them the min and max of
    // an unrotated rect.
    ExpectRect(Rect::MinMax(Vector2(corners[0]), Vector2(corners[2])), c.inParent.x, c.inParent.y, c.inParent.width,
               c.inParent.height);
    // The offsets reproduce the same edges.
    Vector2 omin = rt->offsetMin(), omax = rt->offsetMax();
    // The twin gets its edges through offsets instead of size and position, so the two ways of
    // describing a rect must agree. For TopRightCornerPivotTopRight the child spans (50, 20) to
    // (90, 40) and both anchors are at (100, 50), which gives offsets of (-50, -30) and (-10,
    // -10).
    GameObject* twin = CreateUIObject("twin", parent->transform());
    RectTransform* t = RectOf(twin);
    t->setAnchors(c.anchorMin, c.anchorMax);
    // The pivot goes in before the offsets: changing it afterwards would keep the anchored
    // position and so shift the edges just set.
    t->setPivot(c.pivot);
    t->setOffsetMin(omin);
    t->setOffsetMax(omax);
    auto tc = t->GetWorldCorners();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(tc[0], corners[0], 1e-3f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(tc[2], corners[2], 1e-3f)));
}

INSTANTIATE_TEST_SUITE_P(Cases, UIRectTable, ::testing::ValuesIn(kRectCases),
                         [](const ::testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

class UIRect : public qel::test::UIFixture {};

TEST_F(UIRect, ParentResizeKeepsAnchoredChildrenInPlaceAfterLayout) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    RectOf(panel)->setSizeDelta({200, 100});
    GameObject* badge = CreateUIObject("badge", panel->transform());
    RectTransform* b = RectOf(badge);
    b->setAnchors({1, 1}, {1, 1});
    b->setPivot({1, 1});
    b->setSizeDelta({20, 20});
    // The panel grows only after the badge is placed, so the badge's old world position is out of
    // date until the update below.
    RectOf(panel)->setSizeDelta({400, 300});
    Canvas::ForceUpdateCanvases();
    // Still in the panel's top right corner: screen centre (270, 480) + (200, 150).
    auto c = b->GetWorldCorners();
    EXPECT_NEAR(c[2].x, 470, 1e-3f);
    EXPECT_NEAR(c[2].y, 630, 1e-3f);
    // Only the derived world position changes; the stored distance from the anchor stays zero.
    EXPECT_EQ(b->anchoredPosition(), Vector2(0, 0));
}

TEST_F(UIRect, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* parent = CreateUIObject("parent");
    GameObject* child = CreateUIObject("child", parent->transform());
    RectTransform* rt = RectOf(child);
    rt->setAnchoredPosition({10, 20});
    // The anchors and pivots are at their centred defaults here, so the local x and y equal the
    // anchored position. The z of 3 has no anchored counterpart and must outlive the next anchored
    // move.
    child->transform()->setLocalPosition({15, 20, 3});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(15, 20));
    rt->setAnchoredPosition({0, 0});
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 3));  // z is the transform's own
}

TEST_F(UIRect, InsetFromEdgesAndSizeWithAnchors) {
    GameObject* parent = CreateUIObject("parent");
    RectOf(parent)->setSizeDelta({200, 100});
    RectTransform* rt = RectOf(CreateUIObject("child", parent->transform()));
    // The parent's right edge is at x 100, so an inset of 10 and a size of 50 give x 40..90. The
    // second call works on the other axis, 50 - 5 = 45 down to 25, and must leave x alone.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[2].x, 90, 1e-3f);
    EXPECT_NEAR(c[0].x, 40, 1e-3f);
    EXPECT_NEAR(c[2].y, 45, 1e-3f);
    EXPECT_NEAR(c[0].y, 25, 1e-3f);

    // The anchors now span the left half of the parent, 100 wide. A width of 60 therefore needs a
    // sizeDelta.x of 60 - 100 = -40.
    rt->setAnchors({0, 0}, {0.5f, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 60);
    EXPECT_NEAR(rt->rect().width, 60, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta().x, -40, 1e-3f);
}

struct ScalerCase {
    const char* name;
    int screenW, screenH;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    // Screen pixels per canvas unit.
    float scale;
};

// A 1080 x 960 screen against the 540 x 960 reference has a width ratio of 2 and a height ratio of
// 1, so the modes give different answers. Match 0 takes the width ratio, 1 takes the height ratio,
// and 0.5 gives sqrt(2 * 1) = 1.414 rather than the plain average of 1.5.
const ScalerCase kScalerCases[] = {
    {"SameAsReference", 540, 960, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
    {"DoubleWidthMatchWidth", 1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
    {"WideScreenMatchWidth", 1080, 960, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
    {"WideScreenMatchHeight", 1080, 960, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
    {"WideScreenHalfwayIsGeometricMean", 1080, 960, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f,
     1.41421356f},
    {"ExpandTakesTheSmaller", 1080, 960, CanvasScaler::ScreenMatchMode::Expand, 0, 1},
    {"ShrinkTakesTheLarger", 1080, 960, CanvasScaler::ScreenMatchMode::Shrink, 0, 2},
};

class UIScalerTable : public qel::test::UIFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(UIScalerTable, ScaleFactorAndCanvasSize) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // The scaler's settings are plain fields, so the update has to run before the scale factor and
    // canvas rect are read.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
    Rect r = RectOf(canvas)->rect();
    // The canvas rect is in canvas units, so multiplying by the scale must give back the pixels:
    // at scale 2 a 1080 x 960 screen is a 540 x 480 canvas.
    EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.screenW), 1e-2f);
    EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.screenH), 1e-2f);
    // The canvas covers the screen in pixels.
    auto corners = RectOf(canvas)->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.screenH), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIScalerTable, ::testing::ValuesIn(kScalerCases),
                         [](const ::testing::TestParamInfo<ScalerCase>& i) { return std::string(i.param.name); });

TEST_F(UIRect, SafeAreaAnchorsCoverTheSafePixels) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));
    Screen::SetSafeArea(Rect(0, 102, 1080, 2106));
    GameObject* canvas = MakeCanvas();
    RectTransform* safe = RectOf(CreateUIObject("safe", canvas->transform()));
    // With nothing added to the anchor span, the rect's edges lie exactly on the anchors, so the
    // corners below test the anchors alone.
    safe->setSizeDelta({0, 0});
    safe->SetAnchorsToSafeArea();
    EXPECT_NEAR(safe->anchorMin().y, 102.0f / 2340, 1e-6f);
    EXPECT_NEAR(safe->anchorMax().y, 2208.0f / 2340, 1e-6f);
    Canvas::ForceUpdateCanvases();
    auto c = safe->GetWorldCorners();
    EXPECT_NEAR(c[0].y, 102, 1e-2f);
    EXPECT_NEAR(c[2].y, 2208, 1e-2f);
    EXPECT_NEAR(c[2].x, 1080, 1e-2f);
}

TEST_F(UIRect, SafeAreaIsClampedToTheScreenAndResetBySize) {
    // The requested area spans -10..990 by -10..1990 and is cut down to the screen's 540 x 960.
    Screen::SetSafeArea(Rect(-10, -10, 1000, 2000));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
    Screen::SetSafeArea(Rect(0, 50, 540, 860));
    // A new size drops the inset area set just before, since it was measured in the old screen's
    // pixels.
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(UIRect, ScreenDefaults) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

TEST_F(UIRect, ImageNativeSizeComesFromTheProvider) {
    Image* img = CreateUIObject("img")->AddComponent<Image>();
    // Starts stretched to show that SetNativeSize also collapses the anchors. Otherwise sizeDelta
    // would be added to the parent's span instead of being the whole size.
    img->rectTransform()->setAnchors({0, 0}, {1, 1});
    img->sprite = "icon";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(100, 100));
    EXPECT_EQ(img->rectTransform()->anchorMax(), Vector2(0, 0));
    Image::SetSpriteSizeProvider([](const std::string& s) { return s == "wide" ? Vector2(64, 32) : Vector2(8, 8); });
    img->sprite = "wide";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(64, 32));
    // Aspect kept inside a square: a centred 100 x 50 band.
    img->rectTransform()->setSizeDelta({100, 100});
    img->preserveAspect = true;
    // The 64 x 32 sprite is 2:1, so a 100 wide square leaves a height of 50, starting 25 below the
    // centred pivot.
    Rect d = img->GetDrawingRect();
    EXPECT_NEAR(d.height, 50, 1e-4f);
    EXPECT_NEAR(d.y, -25, 1e-4f);
    // Amounts above 1 are clamped when set.
    img->setFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

}  // namespace
