#include "UITestSupport.h"

#include "engine/World.h"

namespace {
using namespace engine;
using namespace qel::test;

// A 200 x 200 viewport at (0, 400) on the screen holding a 200 x 600 list whose
// top starts at the viewport's top.
class UIScroll : public qel::test::UIFixture {
protected:
    ScrollRect* Make(ScrollRect::MovementType type) {
        GameObject* canvas = MakeCanvas();
        GameObject* view = Box("view", canvas->transform(), Rect(0, 400, 200, 200));
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        GameObject* list = CreateUIObject("list", view->transform());
        content_ = RectOf(list);
        content_->setAnchors({0, 1}, {1, 1});
        content_->setPivot({0.5f, 1});
        content_->setSizeDelta({0, 600});
        auto* s = view->AddComponent<ScrollRect>();
        s->content = content_;
        s->horizontal = false;
        s->movementType = type;
        s->inertia = false;
        Canvas::ForceUpdateCanvases();
        return s;
    }
    // Presses at y, starts the drag just past the threshold, then moves dy more.
    void Drag(float y, float dy) {
        float start = y + (dy < 0 ? -11.0f : 11.0f);
        Events()->PointerDown({100, y});
        Events()->PointerMove({100, start});
        Events()->PointerMove({100, start + dy});
    }
    void Release() { Events()->PointerUp(Events()->pointer(0)->position); }
    float Y() const { return content_->anchoredPosition().y; }
    RectTransform* content_ = nullptr;
};

TEST_F(UIScroll, DragMovesTheContentWithThePointer) {
    for (auto type : {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Elastic}) {
        SCOPED_TRACE(static_cast<int>(type));
        Engine::ResetAll();
        Make(type);
        Drag(450, 100);
        EXPECT_NEAR(Y(), 100, 1e-3f);
        Release();
        Engine::RunFrames(30);
        EXPECT_NEAR(Y(), 100, 1e-3f);  // in range: nothing pulls it
    }
}

TEST_F(UIScroll, ClampedNeverLeavesTheRange) {
    ScrollRect* s = Make(ScrollRect::MovementType::Clamped);
    Drag(550, -100);  // pulling the top further down
    EXPECT_NEAR(Y(), 0, 1e-3f);
    Release();
    for (int i = 0; i < 3; ++i) {
        Drag(410, 170);  // far past the bottom end in the end
        Release();
    }
    EXPECT_NEAR(Y(), 400, 1e-3f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(UIScroll, ElasticStretchesLessThanThePointerAndSpringsBack) {
    ScrollRect* s = Make(ScrollRect::MovementType::Elastic);
    Drag(550, -100);
    float stretched = Y();
    EXPECT_LT(stretched, -1);
    EXPECT_GT(stretched, -99);
    Release();
    Engine::RunFrames(90);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-2f);
}

TEST_F(UIScroll, NormalizedPositionMapsTopToOneAndBottomToZero) {
    ScrollRect* s = Make(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4f);
    s->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 400, 1e-3f);
    s->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 300, 1e-3f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(UIScroll, RowsOutsideTheViewportAreClippedForPointers) {
    Make(ScrollRect::MovementType::Clamped);
    std::vector<std::string> log;
    // The list's last row: on screen at y 0..50, below the viewport.
    GameObject* row = ButtonBox("row", content_->transform(), Rect(0, 0, 200, 50), log)->gameObject();
    Canvas::ForceUpdateCanvases();
    Rect clip;
    ASSERT_TRUE(GetClipRect(row, clip));
    EXPECT_EQ(clip, Rect(0, 400, 200, 200));
    Tap({100, 20});
    EXPECT_TRUE(log.empty());
    // Scrolled to the end, the row is in view and clickable.
    content_->setAnchoredPosition({0, 400});
    Tap({100, 420});
    EXPECT_EQ(log, std::vector<std::string>{"row"});
}

}  // namespace
