/*
 * Checks where layout groups, grids and size fitters place and size their children. A test makes
 * one group, adds children, then reads their rectangles through InGroup, which runs the layout
 * first and measures from the group's top left. Expected numbers are worked out from padding,
 * spacing and sizes. The last table compares the layout pass of an ordinary frame, which may skip
 * faded-out parts, with a forced pass, which may not.
 */
#include "UITestSupport.h"

namespace {
using namespace engine;
using namespace qel::test;

class UILayout : public qel::test::UIFixture {
protected:
    // A group object on a canvas, `size` big, centred.
    template <class G>
    G* Group(Vector2 size) {
        canvas_ = MakeCanvas();
        group_ = CreateUIObject("group", canvas_->transform());
        RectOf(group_)->setSizeDelta(size);
        return group_->AddComponent<G>();
    }
    RectTransform* Child(Vector2 size, const std::string& name = "c") {
        auto* go = CreateUIObject(name, group_->transform());
        RectOf(go)->setSizeDelta(size);
        return RectOf(go);
    }
    // Position of a child's rectangle in the group's space, with y growing down from the top left.
    Rect InGroup(RectTransform* c) {
        // The layout has to run before anything is read, or the rectangles would still be those
        // the children were created with.
        Canvas::ForceUpdateCanvases();
        Rect g = RectOf(group_)->rect();
        auto corners = c->GetWorldCorners();
        glm::mat4 inv = group_->transform()->worldToLocalMatrix();
        // Corner 0 is the bottom left and corner 2 the top right. Taking both back into the
        // group's space removes the canvas's scale and position; y is then flipped by measuring
        // down from the group's top edge.
        Vector2 bl(inv * glm::vec4(corners[0], 1)), tr(inv * glm::vec4(corners[2], 1));
        return {bl.x - g.xMin(), g.yMax() - tr.y, tr.x - bl.x, tr.y - bl.y};
    }
    GameObject* canvas_ = nullptr;
    GameObject* group_ = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f) << "x";
    EXPECT_NEAR(r.y, y, 1e-3f) << "y";
    EXPECT_NEAR(r.width, w, 1e-3f) << "width";
    EXPECT_NEAR(r.height, h, 1e-3f) << "height";
}

TEST_F(UILayout, HorizontalRowWithFixedChildrenPaddingSpacingAndAlignment) {
    auto* h = Group<HorizontalLayoutGroup>({300, 100});
    // With control and expansion off, the children keep their own sizes and the group does nothing
    // but place them.
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->padding = {10, 10, 5, 5};
    h->spacing = 4;
    h->childAlignment = TextAnchor::MiddleCenter;
    auto* a = Child({50, 20});
    auto* b = Child({30, 40});
    // Row of 84 wide in 280 of room: starts at 10 + 196 / 2.
    ExpectRect(InGroup(a), 108, 40, 50, 20);
    // b starts after a and the spacing: 108 + 50 + 4 = 162. Vertically each child is centred in
    // the 90 left by the padding: 5 + (90 - 40) / 2 = 30 for b and 40 for a.
    ExpectRect(InGroup(b), 162, 30, 30, 40);
}

TEST_F(UILayout, VerticalColumnControlsSizesAndGivesFlexibleSpace) {
    auto* v = Group<VerticalLayoutGroup>({100, 300});
    v->spacing = 10;
    v->childForceExpandHeight = false;
    auto* a = Child({0, 0});
    // The width settings stay at their defaults, which is why children created with no size still
    // come out 100 wide.
    a->gameObject()->AddComponent<LayoutElement>()->setFlexibleHeight(1);
    auto* b = Child({0, 0});
    b->gameObject()->AddComponent<LayoutElement>()->setPreferredHeight(80);
    // a is flexible, b keeps its preferred 80: a takes 300 - 80 - 10; both span the width.
    ExpectRect(InGroup(a), 0, 0, 100, 210);
    ExpectRect(InGroup(b), 0, 220, 100, 80);
}

TEST_F(UILayout, IgnoredAndInactiveChildrenTakeNoPlace) {
    auto* v = Group<VerticalLayoutGroup>({100, 300});
    v->childControlHeight = false;
    v->childForceExpandHeight = false;
    auto* a = Child({100, 50}, "a");
    auto* hidden = Child({100, 50}, "hidden");
    hidden->gameObject()->SetActive(false);
    auto* free = Child({100, 50}, "free");
    free->gameObject()->AddComponent<LayoutElement>()->setIgnoreLayout(true);
    auto* b = Child({100, 50}, "b");
    EXPECT_NEAR(InGroup(a).y, 0, 1e-3f);
    // Two children stand between a and b, yet b starts right below a's 50: the hidden one and the
    // one ignoring layout add neither height nor a place.
    EXPECT_NEAR(InGroup(b).y, 50, 1e-3f);
}

TEST_F(UILayout, ReverseArrangement) {
    auto* h = Group<HorizontalLayoutGroup>({300, 50});
    h->childControlWidth = h->childForceExpandWidth = false;
    h->reverseArrangement = true;
    auto* a = Child({50, 50});
    auto* b = Child({70, 50});
    // The last child now comes first: b takes 0 to 70 and a follows at 70.
    EXPECT_NEAR(InGroup(b).x, 0, 1e-3f);
    EXPECT_NEAR(InGroup(a).x, 70, 1e-3f);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int children;
    // Needs an entry for each of the children, as the test indexes it without a check. Columns
    // count from the left and rows from the top, whatever the start corner.
    std::vector<Vector2> cells;  // column, row of each child
};

class UIGridTable : public UILayout, public ::testing::WithParamInterface<GridCase> {};

TEST_P(UIGridTable, CellsInOrder) {
    const GridCase& c = GetParam();
    auto* g = Group<GridLayoutGroup>({250, 400});
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    std::vector<RectTransform*> kids;
    // The 1 x 1 size is a throwaway: the grid must replace it with the cell size.
    for (int i = 0; i < c.children; ++i) kids.push_back(Child({1, 1}));
    for (int i = 0; i < c.children; ++i) {
        SCOPED_TRACE(i);
        Rect r = InGroup(kids[static_cast<std::size_t>(i)]);
        // One step is cell plus spacing, 50 + 10 across and 40 + 5 down, so cell {0, 1} is
        // expected at 0, 45.
        ExpectRect(r, c.cells[static_cast<std::size_t>(i)].x * 60, c.cells[static_cast<std::size_t>(i)].y * 45, 50, 40);
    }
}

using GC = GridLayoutGroup::Constraint;
using GK = GridLayoutGroup::Corner;
using GA = GridLayoutGroup::Axis;
// In the flexible case four columns need 4 * 50 + 3 * 10 = 230, and a fifth would need 290, so the
// fifth child wraps to the next row. With the vertical axis the second child goes below the first,
// and from the upper right the first child takes column 1.
const GridCase kGridCases[] = {
    // 250 wide holds 4 columns of 50 + 10.
    {"FlexibleFillsRowsFirst", GC::Flexible, 0, GK::UpperLeft, GA::Horizontal, 5, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}},
    {"FixedTwoColumns", GC::FixedColumnCount, 2, GK::UpperLeft, GA::Horizontal, 3, {{0, 0}, {1, 0}, {0, 1}}},
    {"FixedTwoRowsVerticalAxis", GC::FixedRowCount, 2, GK::UpperLeft, GA::Vertical, 3, {{0, 0}, {0, 1}, {1, 0}}},
    {"StartUpperRight", GC::FixedColumnCount, 2, GK::UpperRight, GA::Horizontal, 2, {{1, 0}, {0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, UIGridTable, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });

TEST_F(UILayout, FitterSizesAListToItsRows) {
    auto* v = Group<VerticalLayoutGroup>({200, 10});
    v->childControlHeight = false;
    v->childForceExpandHeight = false;
    v->padding = {0, 0, 8, 8};
    v->spacing = 4;
    auto* fit = group_->AddComponent<ContentSizeFitter>();
    // The layout group on the same object supplies the preferred height and the fitter applies it,
    // replacing the initial 10.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Child({200, 30});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(RectOf(group_)->rect().height, 8 + 30 * 3 + 4 * 2 + 8, 1e-3f);
    Child({200, 30});
    Canvas::ForceUpdateCanvases();
    // The fourth row adds its 30 and one more spacing of 4, so the height goes from 114 to 148.
    EXPECT_NEAR(RectOf(group_)->rect().height, 8 + 30 * 4 + 4 * 3 + 8, 1e-3f);
}

TEST_F(UILayout, TextAndImagesReportPreferredSizes) {
    auto* h = Group<HorizontalLayoutGroup>({400, 100});
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    auto* icon = Child({0, 0});
    icon->gameObject()->AddComponent<Image>()->sprite = "icon";  // 100 x 100 by default
    auto* label = Child({0, 0});
    auto* t = label->gameObject()->AddComponent<Text>();
    t->fontSize = 20;
    t->text = "<b>abcd</b>";
    // A fixed measure makes the result independent of fonts. It counts the text without its tags:
    // 4 characters give 40, where the raw string of 11 would give 110.
    Text::SetMeasureFunction([](const Text& text, float) {
        return Vector2(static_cast<float>(text.plainText().size()) * 10, 24);
    });
    EXPECT_NEAR(InGroup(icon).width, 100, 1e-3f);
    Rect l = InGroup(label);
    EXPECT_NEAR(l.x, 100, 1e-3f);
    EXPECT_NEAR(l.width, 40, 1e-3f);
    EXPECT_NEAR(l.height, 24, 1e-3f);
}

// The frame's pass leaves out what is faded out and lets pointers through, unless a group
// above reads its sizes; a group ignoring its parents inside shows on its own.
struct SightCase {
    const char* name;
    float alpha;
    bool blocksRaycasts;
    bool parentArranges;
    bool innerIgnoresParents;
    // Whether an ordinary frame refits the label; a forced pass must do so in every row.
    bool framePassLaysOut;
};
const SightCase kSightCases[] = {
    {"Shown", 1, true, false, false, true},
    {"FadedOut", 0, false, false, false, false},
    {"FadedOutButHit", 0, true, false, false, true},
    {"FadedOutInAGroup", 0, false, true, false, true},
    {"InnerGroupShowsOnItsOwn", 0, false, false, true, true},
};
class UIOutOfSight : public qel::test::UIFixture, public ::testing::WithParamInterface<SightCase> {};

TEST_P(UIOutOfSight, TheFramePassSkipsOnlyWhatNobodySees) {
    const auto& c = GetParam();
    auto* canvas = MakeCanvas();
    auto* holder = CreateUIObject("holder", canvas->transform());
    RectOf(holder)->setSizeDelta({500, 500});
    // The group reads the window's size to place it, so the window has to be laid out even when
    // faded out. Leaving the width uncontrolled keeps its 400.
    if (c.parentArranges) holder->AddComponent<VerticalLayoutGroup>()->childControlWidth = false;
    auto* window = CreateUIObject("window", holder->transform());
    RectOf(window)->setSizeDelta({400, 400});
    auto* group = window->AddComponent<CanvasGroup>();
    group->alpha = c.alpha;
    group->blocksRaycasts = c.blocksRaycasts;
    auto* label = CreateUIObject("label", window->transform());
    if (c.innerIgnoresParents) label->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
    auto* text = label->AddComponent<Text>();
    text->text = "ab";
    label->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Ten units per character, so the label's width tells which text was last laid out: 20 for
    // "ab", 40 for "abcd", 60 for "abcdef".
    Text::SetMeasureFunction([](const Text& t, float) { return Vector2(static_cast<float>(t.text.size()) * 10, 20); });
    Engine::Frame();
    // A text change marks nothing dirty: only a pass that reaches the label refits it.
    text->text = "abcd";
    Engine::Frame();
    // Compares two truths: the width is 40 exactly when this row expects the frame to reach the
    // label. In a skipped row the label keeps an older width.
    EXPECT_EQ(RectOf(label)->rect().width == 40, c.framePassLaysOut);
    // Faded back in, it is laid out on that very frame.
    group->alpha = 0.5f;
    Engine::Frame();
    // The text has not changed since the last frame, so in the skipped row this width can come
    // from nothing but the pass that ran once the group was visible again.
    EXPECT_NEAR(RectOf(label)->rect().width, 40, 1e-3f);
    // An explicit pass reaches everything.
    group->alpha = c.alpha;
    text->text = "abcdef";
    Canvas::ForceUpdateCanvases();
    // The group is back at the row's own alpha, so in the faded-out row 60 shows that the forced
    // pass does not skip it.
    EXPECT_NEAR(RectOf(label)->rect().width, 60, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIOutOfSight, ::testing::ValuesIn(kSightCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
