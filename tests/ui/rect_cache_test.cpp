#include "UITestSupport.h"

#include <functional>

namespace {
using namespace engine;
using namespace qel::test;

void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << "x";
    EXPECT_NEAR(r.y, want.y, 1e-3f) << "y";
    EXPECT_NEAR(r.width, want.width, 1e-3f) << "width";
    EXPECT_NEAR(r.height, want.height, 1e-3f) << "height";
}

// A box `p` (200 x 100 at 100, 200), a child `c` stretched inside it with a 10 margin, and
// a grandchild `g` on the left half of `c`; `q` is another box to move `c` into.
struct Chain {
    RectTransform *p, *c, *g, *q;
};

// Rectangles are read (and so resolved) before the change; the grandchild's rectangle
// must be right at once, and its place after the next pass.
struct ReshapeCase {
    const char* name;
    std::function<void(Chain&)> change;
    Rect grandchild;
    Vector2 bottomLeft;  // the grandchild's, in screen pixels
};

const ReshapeCase kReshapeCases[] = {
    {"Unchanged", [](Chain&) {}, {0, 0, 90, 80}, {110, 210}},
    {"ParentSize", [](Chain& k) { k.p->setSizeDelta({300, 100}); }, {0, 0, 140, 80}, {110, 210}},
    // The rectangle keeps its size but the parent's moves under it.
    {"ParentPivot", [](Chain& k) { k.p->setPivot({1, 1}); }, {0, 0, 90, 80}, {-90, 110}},
    {"Anchors", [](Chain& k) { k.c->setAnchors({0, 0}, {0.5f, 1}); }, {0, 0, 40, 80}, {110, 210}},
    {"OwnPivot", [](Chain& k) { k.g->setPivot({1, 0}); }, {-90, 0, 90, 80}, {110, 210}},
    {"OffsetMax", [](Chain& k) { k.c->setOffsetMax({-30, -10}); }, {0, 0, 80, 80}, {110, 210}},
    {"SizeFromParentEdge",
     [](Chain& k) { k.p->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 50, 100); },
     {0, 0, 40, 80},
     {60, 210}},
    {"Reparented", [](Chain& k) { k.c->transform()->SetParent(k.q->transform(), false); }, {0, 0, 40, 30}, {310, 510}},
    {"ParentScaled", [](Chain& k) { k.p->transform()->setLocalScale({2, 2, 1}); }, {0, 0, 90, 80}, {120, 220}},
};

class UIRectCache : public UIFixture, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(UIRectCache, ReadsAfterAChangeAreFresh) {
    auto* canvas = MakeCanvas();
    Canvas::ForceUpdateCanvases();
    Chain k{};
    k.p = RectOf(Box("p", canvas->transform(), {100, 200, 200, 100}));
    k.q = RectOf(Box("q", canvas->transform(), {300, 500, 100, 50}));
    k.c = RectOf(CreateUIObject("c", k.p->transform()));
    k.c->setAnchors({0, 0}, {1, 1});
    k.c->setSizeDelta({-20, -20});
    k.g = RectOf(CreateUIObject("g", k.c->transform()));
    k.g->setAnchors({0, 0}, {0.5f, 1});
    k.g->setPivot({0, 0});
    k.g->setSizeDelta({0, 0});
    Canvas::ForceUpdateCanvases();
    ExpectRect(k.g->rect(), {0, 0, 90, 80});
    ASSERT_EQ(Vector2(k.g->GetWorldCorners()[0]), Vector2(110, 210));

    GetParam().change(k);
    ExpectRect(k.g->rect(), GetParam().grandchild);
    EXPECT_EQ(k.g->parentSize(), k.c->rect().size());
    Canvas::ForceUpdateCanvases();
    Vector2 bl(k.g->GetWorldCorners()[0]);
    EXPECT_NEAR(bl.x, GetParam().bottomLeft.x, 1e-3f);
    EXPECT_NEAR(bl.y, GetParam().bottomLeft.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIRectCache, ::testing::ValuesIn(kReshapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class UIRectCacheEdges : public UIFixture {};

TEST_F(UIRectCacheEdges, AStretchedPanelFollowsTheScreenOnTheNextFrame) {
    auto* canvas = MakeCanvas();
    auto* panel = RectOf(CreateUIObject("panel", canvas->transform()));
    panel->setAnchors({0, 0}, {1, 1});
    panel->setSizeDelta({0, 0});
    Engine::Frame();
    ExpectRect(panel->rect(), {-270, -480, 540, 960});
    Screen::SetSize(1080, 1920);
    Engine::Frame();
    ExpectRect(panel->rect(), {-540, -960, 1080, 1920});
}

TEST_F(UIRectCacheEdges, ARectAddedAboveIsSeenAtOnce) {
    auto* canvas = MakeCanvas();
    auto* plain = GameObject::Create("plain", canvas->transform());
    auto* item = RectOf(CreateUIObject("item", plain->transform()));
    item->setAnchors({0, 0}, {1, 1});
    item->setSizeDelta({0, 0});
    EXPECT_EQ(item->parentRect(), nullptr);
    EXPECT_EQ(item->rect().size(), Vector2(0, 0));
    auto* added = plain->AddComponent<RectTransform>();
    EXPECT_EQ(item->parentRect(), added);
    EXPECT_EQ(item->rect().size(), Vector2(100, 100));  // a new rect's default size
    added->setSizeDelta({30, 40});
    EXPECT_EQ(item->parentRect(), added);
    EXPECT_EQ(item->rect().size(), Vector2(30, 40));
}

// A label in a faded-out window is refitted only by a full pass (the frame's pass leaves
// the window out), so it shows whether a change set one off. `box` holds the leaf `inner`;
// `placed` sits in a row group.
struct Marks {
    RectTransform *box, *inner, *placed;
};
struct DirtyCase {
    const char* name;
    std::function<void(Marks&)> change;
    bool fullPass;
};

const DirtyCase kDirtyCases[] = {
    {"SameSize", [](Marks& m) { m.box->setSizeDelta(m.box->sizeDelta()); }, false},
    {"SameAnchorsPivotAndPlace",
     [](Marks& m) {
         m.box->setAnchors(m.box->anchorMin(), m.box->anchorMax());
         m.box->setPivot(m.box->pivot());
         m.box->setAnchoredPosition(m.box->anchoredPosition());
     },
     false},
    // Its child's place and size follow from it.
    {"NewSize", [](Marks& m) { m.box->setSizeDelta({60, 60}); }, true},
    {"NewAnchors", [](Marks& m) { m.box->setAnchorMax({0.6f, 0.5f}); }, true},
    {"NewPivot", [](Marks& m) { m.box->setPivot({0, 0}); }, true},
    // Nothing in the layout reads a free leaf's shape or where a free element sits...
    {"LeafResized", [](Marks& m) { m.inner->setSizeDelta({5, 5}); }, false},
    {"MovedFreely", [](Marks& m) { m.box->setAnchoredPosition({5, 7}); }, false},
    // ...but a group reads its children's sizes and puts them back where they belong.
    {"ResizedInsideAGroup", [](Marks& m) { m.placed->setSizeDelta({5, 5}); }, true},
    {"MovedInsideAGroup", [](Marks& m) { m.placed->setAnchoredPosition({5, 7}); }, true},
};

class UIDirtyMarks : public UIFixture, public ::testing::WithParamInterface<DirtyCase> {};

TEST_P(UIDirtyMarks, OnlyChangesTheLayoutReadsSetOffAFullPass) {
    auto* canvas = MakeCanvas();
    auto* window = CreateUIObject("window", canvas->transform());
    auto* group = window->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* label = CreateUIObject("label", window->transform());
    auto* text = label->AddComponent<Text>();
    text->text = "ab";
    label->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text::SetMeasureFunction([](const Text& t, float) { return Vector2(static_cast<float>(t.text.size()) * 10, 20); });
    Marks m{};
    m.box = RectOf(CreateUIObject("box", canvas->transform()));
    m.inner = RectOf(CreateUIObject("inner", m.box->transform()));
    auto* row = CreateUIObject("row", canvas->transform());
    row->AddComponent<HorizontalLayoutGroup>();
    m.placed = RectOf(CreateUIObject("placed", row->transform()));
    Canvas::ForceUpdateCanvases();
    Engine::Frame();
    ASSERT_NEAR(RectOf(label)->rect().width, 20, 1e-3f);

    text->text = "abcd";  // marks nothing itself
    GetParam().change(m);
    Canvas::UpdateCanvasesIfDirty();
    EXPECT_EQ(RectOf(label)->rect().width == 40, GetParam().fullPass);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIDirtyMarks, ::testing::ValuesIn(kDirtyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
