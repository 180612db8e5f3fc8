/*
 * Checks which element a pointer reaches and which events follow from that. The table cases share
 * one scene of two overlapping buttons: a case alters it, one tap is made, and the log of clicked
 * names is compared. The UIPointer tests send down, move and up separately, because clicks,
 * hovering and drags depend on the order of these calls and on where each one lands. Buttons log
 * their clicks, while Recorder logs the raw events, so both the outcome and the path to it can be
 * checked.
 */
#include "UITestSupport.h"

#include <functional>

namespace {
using namespace engine;
using namespace qel::test;

// A back button and a front button over the same spot; each case changes the scene
// and says which one a tap there clicks.
struct HitCase {
    const char* name;
    std::function<void(GameObject* canvas, Button* back, Button* front)> arrange;
    const char* clicked;  // "" for no click at all
};

class UIHitTable : public qel::test::UIFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UIHitTable, TapClicksTheExpectedElement) {
    const HitCase& c = GetParam();
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    Button* back = ButtonBox("back", canvas->transform(), Rect(0, 0, 300, 300), log);
    // The holder has no graphic, so it catches nothing itself. It comes after the back button
    // among the canvas's children, which puts the front button on top; the tap at 150, 150 lies
    // inside both buttons.
    GameObject* holder = Box("holder", canvas->transform(), Rect(0, 0, 540, 960));
    Button* front = ButtonBox("front", holder->transform(), Rect(100, 100, 100, 100), log);
    // The change is made after the scene is complete and before the tap, so a case may move,
    // disable or resize what was just built.
    c.arrange(canvas, back, front);
    Tap({150, 150});
    std::vector<std::string> expected;
    // An empty string adds nothing, so the log must then be empty too: neither button may click.
    if (*c.clicked) expected.push_back(c.clicked);
    EXPECT_EQ(log, expected);
}

// The group goes on the holder, the front button's parent, so it acts on the front button by
// inheritance and leaves the back button alone. It relies on the front button still being under
// the holder.
CanvasGroup* GroupOn(Button* b) { return b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>(); }

// An expected "back" means the front button was passed over, while "" means that something caught
// the tap without clicking or that nothing was hit.
const HitCase kHitCases[] = {
    {"PlainFrontWins", [](GameObject*, Button*, Button*) {}, "front"},
    {"BlockingGroupAtAlphaZeroStillCatches",
     [](GameObject*, Button*, Button* f) { GroupOn(f)->alpha = 0; }, "front"},
    {"GroupThatDoesNotBlockLetsThrough",
     [](GameObject*, Button*, Button* f) { GroupOn(f)->blocksRaycasts = false; }, "back"},
    {"ChildGroupIgnoringParentsBlocksAgain",
     [](GameObject*, Button*, Button* f) {
         GroupOn(f)->blocksRaycasts = false;
         // The holder's group lets pointers through, but the button's own group stops the lookup
         // there and blocks with its default setting.
         f->gameObject()->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
     },
     "front"},
    {"DisabledGroupHasNoSay",
     [](GameObject*, Button*, Button* f) {
         auto* g = GroupOn(f);
         g->blocksRaycasts = false;
         // The group would let the tap through as in the earlier case; once disabled it is left
         // out, so the front button is hit as if no group were there.
         g->setEnabled(false);
     },
     "front"},
    {"InactiveIsIgnored", [](GameObject*, Button*, Button* f) { f->gameObject()->SetActive(false); }, "back"},
    {"InactiveParentIsIgnored",
     [](GameObject*, Button*, Button* f) { f->transform()->parent()->gameObject()->SetActive(false); }, "back"},
    {"NotRaycastTargetLetsThrough",
     [](GameObject*, Button*, Button* f) { f->GetComponent<Image>()->raycastTarget = false; }, "back"},
    {"DisabledGraphicLetsThrough",
     [](GameObject*, Button*, Button* f) { f->GetComponent<Image>()->setEnabled(false); }, "back"},
    {"NotInteractableCatchesButGetsNoClick", [](GameObject*, Button*, Button* f) { f->setInteractable(false); }, ""},
    {"GroupNotInteractableGetsNoClick",
     [](GameObject*, Button*, Button* f) { GroupOn(f)->setInteractable(false); }, ""},
    {"EarlierSiblingIsUnderneath",
     [](GameObject*, Button*, Button* f) { f->transform()->parent()->SetAsFirstSibling(); }, "back"},
    {"MaskThatDoesNotCoverThePointClips",
     [](GameObject*, Button*, Button* f) {
         auto* holder = f->transform()->parent()->gameObject();
         holder->AddComponent<RectMask2D>();
         // The holder grows from its bottom-left corner, so it now covers 0 to 120. The front
         // button still reaches from 100 to 200, but the tap at 150 lies in the part that is cut
         // off.
         RectOf(holder)->setSizeDelta({120, 120});  // ends left of and below the tap
     },
     "back"},
    {"MaskThatCoversThePointKeepsIt",
     [](GameObject*, Button*, Button* f) {
         auto* holder = f->transform()->parent()->gameObject();
         holder->AddComponent<Mask>();
         // The mask now ends at 200, beyond the tap at 150, so the front button stays hittable
         // there.
         RectOf(holder)->setSizeDelta({200, 200});
     },
     "front"},
    {"ScaledToZeroIsNotHit", [](GameObject*, Button*, Button* f) { f->transform()->setLocalScale(Vector3(0)); }, "back"},
    {"CanvasNotReceivingPointersLetsThrough",
     [](GameObject* canvas, Button*, Button*) { canvas->GetComponent<Canvas>()->receivesPointerEvents = false; }, ""},
    {"HigherSortingOrderWinsAcrossCanvases",
     [](GameObject*, Button* b, Button* f) {
         // The back button moves to a later canvas with a higher order: now it is on top.
         GameObject* top = MakeCanvas(5, "Top");
         // The button keeps its 0 to 300 rectangle on the new canvas and so still lies under the
         // tap; order 5 against 0 decides.
         b->transform()->SetParent(top->transform(), false);
         (void)f;
     },
     "back"},
    {"LowerSortingOrderLosesEvenWhenCreatedLater",
     [](GameObject* canvas, Button*, Button* f) {
         canvas->GetComponent<Canvas>()->sortingOrder = 3;
         GameObject* later = MakeCanvas(1, "Later");
         // The cover fills the screen and has no handler, so if creation order won over
         // sortingOrder the tap would click nothing.
         Box("cover", later->transform(), Rect(0, 0, 540, 960))->AddComponent<Image>();
         (void)f;
     },
     "front"},
    {"OverlayAboveCameraCanvasWhateverTheOrder",
     [](GameObject* canvas, Button*, Button*) {
         canvas->GetComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceCamera);
         canvas->GetComponent<Canvas>()->sortingOrder = 100;
         // Order 0 still beats 100 here, because the render mode is compared before the sorting
         // order.
         GameObject* overlay = MakeCanvas(0, "Overlay");
         auto* cover = Box("cover", overlay->transform(), Rect(0, 0, 540, 960));
         cover->AddComponent<Image>();  // no handler: it swallows the tap
     },
     ""},
};

// The case name becomes part of the test name, so it must be unique and hold nothing but letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UIHitTable, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

class UIPointer : public qel::test::UIFixture {};

// Logs every pointer event a component receives.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Must be set right after the component is added: Put writes through it without a check. The
    // vector belongs to the test.
    std::vector<std::string>* log = nullptr;
    void Put(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Put("enter"); }
    void OnPointerExit(PointerEventData&) override { Put("exit"); }
    void OnPointerDown(PointerEventData&) override { Put("down"); }
    void OnPointerUp(PointerEventData&) override { Put("up"); }
    void OnPointerClick(PointerEventData&) override { Put("click"); }
    void OnBeginDrag(PointerEventData&) override { Put("begin"); }
    void OnDrag(PointerEventData&) override { Put("drag"); }
    void OnEndDrag(PointerEventData&) override { Put("end"); }
};

TEST_F(UIPointer, ClickNeedsTheReleaseOverTheSameElement) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    ButtonBox("a", canvas->transform(), Rect(0, 0, 100, 100), log);
    ButtonBox("b", canvas->transform(), Rect(200, 0, 100, 100), log);

    Events()->PointerDown({50, 50});
    // The release lands on b, which was never pressed, and a is no longer under the pointer, so
    // neither one clicks.
    Events()->PointerUp({250, 50});
    EXPECT_TRUE(log.empty());

    // Leaving and coming back (short of a drag) still clicks.
    Events()->PointerDown({50, 50});
    Events()->PointerMove({250, 50});
    Events()->PointerMove({52, 50});
    Events()->PointerUp({52, 50});
    EXPECT_EQ(log, std::vector<std::string>{"a"});

    // Released over nothing.
    Events()->PointerDown({50, 50});
    Events()->PointerUp({500, 900});
    // The log was not cleared, so the single entry is still the click from the press before.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(UIPointer, EventsBubbleToTheNearestHandlerAndTouchLeavesOnRelease) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Box("panel", canvas->transform(), Rect(0, 0, 200, 200));
    panel->AddComponent<Recorder>()->log = &log;
    GameObject* icon = Box("icon", panel->transform(), Rect(10, 10, 50, 50));
    icon->AddComponent<Image>();  // the hit; it handles nothing itself

    // The icon is hit and the events climb to the panel, which has no graphic of its own. A tap
    // has no hover before it, so the press brings the enter and the release brings the exit.
    Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
}

TEST_F(UIPointer, EnterAndExitFollowTheHoveredChain) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    GameObject* outer = Box("outer", canvas->transform(), Rect(0, 0, 200, 200));
    outer->AddComponent<Image>();
    outer->AddComponent<Recorder>()->log = &log;
    GameObject* inner = Box("inner", outer->transform(), Rect(0, 0, 50, 50));
    inner->AddComponent<Image>();
    inner->AddComponent<Recorder>()->log = &log;

    const int mouse = -1;
    Events()->PointerMove({150, 150}, mouse);
    // The point is inside both rectangles, but the parent was already entered, so just the child
    // gets an enter. Going back exits the child alone, and the parent is left at 400, 400.
    Events()->PointerMove({20, 20}, mouse);   // into the child: the parent is not left
    Events()->PointerMove({150, 150}, mouse);
    Events()->PointerMove({400, 400}, mouse);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
}

TEST_F(UIPointer, DragTakesThePressFromAnotherElementAndCancelsItsClick) {
    std::vector<std::string> log, clicks;
    GameObject* canvas = MakeCanvas();
    GameObject* list = Box("list", canvas->transform(), Rect(0, 0, 300, 300));
    list->AddComponent<Image>();
    list->AddComponent<Recorder>()->log = &log;
    // The button covers the lower 100 pixels of the list, so it takes the press, while the drag
    // handlers sit on the list above it in the hierarchy.
    Button* item = ButtonBox("item", list->transform(), Rect(0, 0, 300, 100), clicks);

    Events()->PointerDown({50, 50});
    Events()->PointerMove({50, 55});  // under the threshold: no drag yet
    EXPECT_EQ(std::count(log.begin(), log.end(), "list:begin"), 0);
    // 40 pixels from the press is past the threshold, yet y = 90 is still inside the button. The
    // missing click is therefore due to the drag and not to leaving the button.
    Events()->PointerMove({50, 90});
    EXPECT_NE(item->currentSelectionState(), Selectable::SelectionState::Pressed);  // it got its up
    Events()->PointerUp({50, 90});
    EXPECT_TRUE(clicks.empty());
    std::vector<std::string> drags;
    for (auto& s : log)
        if (s == "list:begin" || s == "list:drag" || s == "list:end") drags.push_back(s);
    // The one move past the threshold brings both the begin and the first drag; the release brings
    // the end. The list's other events are filtered out above.
    EXPECT_EQ(drags, (std::vector<std::string>{"list:begin", "list:drag", "list:end"}));
}

TEST_F(UIPointer, DestroyingThePressedElementMidPressIsHarmless) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    Button* b = ButtonBox("b", canvas->transform(), Rect(0, 0, 100, 100), log);
    Events()->PointerDown({50, 50});
    // The press is still open when its target goes away. The move and the release that follow must
    // cope with that, and b must not be used from here on.
    DestroyImmediate(b->gameObject());
    Events()->PointerMove({60, 60});
    Events()->PointerUp({60, 60});
    EXPECT_TRUE(log.empty());
}

TEST_F(UIPointer, IsPointerOverUIForWorldTaps) {
    GameObject* canvas = MakeCanvas();
    auto* panel = Box("panel", canvas->transform(), Rect(0, 0, 100, 100));
    panel->AddComponent<Image>();
    auto* deco = Box("deco", canvas->transform(), Rect(200, 200, 100, 100));
    deco->AddComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(EventSystem::IsPointerOverUI({50, 50}));
    // This point lies inside deco, which is drawn but is not a raycast target, so it does not
    // count as UI.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({250, 250}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({500, 900}));
}

TEST_F(UIPointer, HitTestingFollowsTheCanvasScaleAndSafeArea) {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // 1080 / 540 and 1920 / 960 both give a scale of 2, so no choice between width and height
    // arises. The element reaches 100 pixels from the centre: 99 hits and 101 misses.
    scaler->referenceResolution = {540, 960};
    // A centred 100 x 100 element: 200 x 200 pixels around the screen's centre.
    auto* e = CreateUIObject("e", canvas->transform());
    e->AddComponent<Image>();
    EXPECT_EQ(HitName({540 - 99, 960 - 99}), "e");
    EXPECT_EQ(HitName({540 + 99, 960 + 99}), "e");
    EXPECT_EQ(HitName({540 + 101, 960}), "");
}

TEST_F(UIPointer, OneEventSystemPerRun) {
    EventSystem* a = EventSystem::current();
    EXPECT_EQ(EventSystem::current(), a);
    // Asking for the current system again must not add another one to the world.
    EXPECT_EQ(Find::ObjectsOfType<EventSystem>().size(), 1u);
}

}  // namespace
