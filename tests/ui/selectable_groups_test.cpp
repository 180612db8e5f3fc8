/*
 * Checks that a button's interactable answer follows the canvas groups above it and its own flag,
 * and that its tint follows that answer. The first table puts a button under two nested groups,
 * asks for the answer in a starting state, makes one change and asks again both at once and after
 * a frame. The second does the same for the static question whether an enabled group ignores its
 * parents. The last test checks which graphic receives the tint when the target is switched or
 * destroyed.
 */
#include "UITestSupport.h"

#include "engine/ObjectStore.h"

#include <functional>

namespace {
using namespace engine;
using namespace qel::test;

// A button under two nested groups, plus a free branch and a locked one to move things to.
struct GroupTree {
    GameObject* outer = nullptr;
    GameObject* inner = nullptr;
    GameObject* free = nullptr;
    GameObject* locked = nullptr;
    CanvasGroup* outerGroup = nullptr;
    CanvasGroup* innerGroup = nullptr;
    Button* button = nullptr;
};

struct GroupChangeCase {
    const char* name;
    // May be null, which leaves the tree as built, with the button interactable.
    std::function<void(GroupTree&)> before;  // the state the button's answer is first asked in
    std::function<void(GroupTree&)> change;
    // Must differ from the answer in the starting state; the test stops if it does not.
    bool interactableAfter;
};

class SelectableGroupChange : public UIFixture, public ::testing::WithParamInterface<GroupChangeCase> {};

TEST_P(SelectableGroupChange, AnswerFollowsAtOnceAndTintByTheNextFrame) {
    const auto& c = GetParam();
    GroupTree t;
    auto* canvas = MakeCanvas();
    t.outer = Box("outer", canvas->transform(), Rect(0, 0, 200, 200));
    t.outerGroup = t.outer->AddComponent<CanvasGroup>();
    t.inner = Box("inner", t.outer->transform(), Rect(0, 0, 200, 200));
    t.innerGroup = t.inner->AddComponent<CanvasGroup>();
    t.free = Box("free", canvas->transform(), Rect(0, 0, 200, 200));
    t.locked = Box("locked", canvas->transform(), Rect(0, 0, 200, 200));
    // Locked from the start, so moving the button beneath it is enough to change the answer.
    t.locked->AddComponent<CanvasGroup>()->setInteractable(false);
    std::vector<std::string> log;
    t.button = ButtonBox("b", t.inner->transform(), Rect(0, 0, 100, 100), log);
    auto* img = t.button->GetComponent<Image>();

    if (c.before) c.before(t);
    // Lets the tint settle. Asking for the answer here, before the change, also means that a
    // remembered answer would be caught as stale afterwards.
    Engine::Frame();
    const bool was = t.button->IsInteractable();
    ASSERT_NE(was, c.interactableAfter) << "the change must flip the answer";
    EXPECT_EQ(img->tint, was ? t.button->colors.normalColor : t.button->colors.disabledColor);

    c.change(t);
    // Asked before a frame has run, so the change itself must make the answer fresh; the repeat
    // below checks that the frame does not undo it.
    EXPECT_EQ(t.button->IsInteractable(), c.interactableAfter);
    Engine::Frame();
    EXPECT_EQ(t.button->IsInteractable(), c.interactableAfter);
    // One case leaves the outer object inactive, and the button under it with it, so no tint is
    // expected there.
    if (t.button->isActiveAndEnabled()) {
        EXPECT_EQ(img->tint, c.interactableAfter ? t.button->colors.normalColor : t.button->colors.disabledColor);
    }
}

// Sits at namespace scope so that the lambdas below can call it without capturing anything.
const auto lockOuter = [](GroupTree& t) { t.outerGroup->setInteractable(false); };

// A starting step of lockOuter makes the first answer false, and a null one makes it true, so each
// row has something to flip. InnerIgnoresParents turns true because the inner group is itself
// interactable and the outer one no longer reaches the button. The rows cover flags, enabling,
// moving, adding and destroying, since a remembered answer could go stale through any of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectableGroupChange,
    ::testing::Values(
        GroupChangeCase{"GroupLocked", nullptr, lockOuter, false},
        GroupChangeCase{"GroupUnlocked", lockOuter, [](GroupTree& t) { t.outerGroup->setInteractable(true); }, true},
        GroupChangeCase{"InnerIgnoresParents", lockOuter,
                        [](GroupTree& t) { t.innerGroup->setIgnoreParentGroups(true); }, true},
        GroupChangeCase{"InnerHeedsParentsAgain",
                        [](GroupTree& t) {
                            // With the outer group locked but ignored, the button starts out
                            // interactable, so only clearing the ignore flag can lock it.
                            lockOuter(t);
                            t.innerGroup->setIgnoreParentGroups(true);
                        },
                        [](GroupTree& t) { t.innerGroup->setIgnoreParentGroups(false); }, false},
        GroupChangeCase{"MovedOutOfTheLockedGroup", lockOuter,
                        [](GroupTree& t) { t.inner->transform()->SetParent(t.free->transform()); }, true},
        GroupChangeCase{"MovedUnderALockedGroup", nullptr,
                        [](GroupTree& t) { t.button->transform()->SetParent(t.locked->transform()); }, false},
        GroupChangeCase{"LockingGroupDisabled", lockOuter, [](GroupTree& t) { t.outerGroup->setEnabled(false); },
                        true},
        GroupChangeCase{"LockingGroupReenabled",
                        [](GroupTree& t) {
                            lockOuter(t);
                            // A disabled group does not count, so the button starts out
                            // interactable although the group's flag is off. Enabling the group
                            // must bring the lock back.
                            t.outerGroup->setEnabled(false);
                        },
                        [](GroupTree& t) { t.outerGroup->setEnabled(true); }, false},
        // No disable callback runs for a group on an inactive object; its flag still counts.
        GroupChangeCase{"LockingGroupDisabledWhileItsObjectIsInactive", lockOuter,
                        [](GroupTree& t) {
                            // Deactivating comes first so that the group is disabled while its
                            // object is already inactive.
                            t.outer->SetActive(false);
                            t.outerGroup->setEnabled(false);
                        },
                        true},
        GroupChangeCase{"LockingGroupDestroyed", lockOuter, [](GroupTree& t) { Destroy(t.outerGroup); }, true},
        GroupChangeCase{"LockedGroupAdded", nullptr,
                        [](GroupTree& t) { t.button->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false); },
                        false},
        GroupChangeCase{"OwnFlagOnUnderOpenGroups", [](GroupTree& t) { t.button->setInteractable(false); },
                        [](GroupTree& t) { t.button->setInteractable(true); }, true},
        // The own flag answers alone while off; the groups change meanwhile.
        GroupChangeCase{"OwnFlagBackOnUnderAGroupLockedMeanwhile", nullptr,
                        [](GroupTree& t) {
                            // The order matters: the group is locked while the button's own flag
                            // is off, when the answer is false either way. Turning the flag back
                            // on must then find the new lock and not return the earlier true.
                            t.button->setInteractable(false);
                            lockOuter(t);
                            t.button->setInteractable(true);
                        },
                        false}),
    [](const ::testing::TestParamInfo<GroupChangeCase>& i) { return std::string(i.param.name); });

// Whether some enabled group ignores its parents: the layout pass asks it every frame.
struct IgnoringCase {
    const char* name;
    std::function<void(CanvasGroup&)> change;
    bool after;
};

class AnyIgnoresParentsChange : public UIFixture, public ::testing::WithParamInterface<IgnoringCase> {};

TEST_P(AnyIgnoresParentsChange, AnswerFollowsAtOnce) {
    auto* canvas = MakeCanvas();
    // This parent group leaves its ignore flag off, so it does not affect the first answer; the
    // AnotherTurnsItsFlagOn case uses it.
    canvas->AddComponent<CanvasGroup>();
    auto* g = Box("g", canvas->transform(), Rect(0, 0, 10, 10))->AddComponent<CanvasGroup>();
    g->setIgnoreParentGroups(true);
    Engine::Frame();
    // Most cases expect false afterwards, which proves nothing unless the answer was true before.
    ASSERT_TRUE(CanvasGroup::AnyIgnoresParents());
    // One case destroys the group's object, so g must not be used after this call.
    GetParam().change(*g);
    EXPECT_EQ(CanvasGroup::AnyIgnoresParents(), GetParam().after);
    Engine::Frame();
    EXPECT_EQ(CanvasGroup::AnyIgnoresParents(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnyIgnoresParentsChange,
    ::testing::Values(IgnoringCase{"FlagOff", [](CanvasGroup& g) { g.setIgnoreParentGroups(false); }, false},
                      IgnoringCase{"Disabled", [](CanvasGroup& g) { g.setEnabled(false); }, false},
                      IgnoringCase{"ObjectDeactivated", [](CanvasGroup& g) { g.gameObject()->SetActive(false); }, false},
                      IgnoringCase{"ObjectDestroyedNow", [](CanvasGroup& g) { DestroyImmediate(g.gameObject()); }, false},
                      IgnoringCase{"AnotherTurnsItsFlagOn",
                                   [](CanvasGroup& g) {
                                       // Disabling this group first removes the only reason for a
                                       // true answer, so the true expected at the end has to come
                                       // from the parent's group.
                                       g.setEnabled(false);
                                       auto* other = g.transform()->parent()->gameObject()->GetComponent<CanvasGroup>();
                                       other->setIgnoreParentGroups(true);
                                   },
                                   true}),
    [](const ::testing::TestParamInfo<IgnoringCase>& i) { return std::string(i.param.name); });

class SelectableTarget : public UIFixture {};

TEST_F(SelectableTarget, TintGoesToTheCurrentLiveGraphicOnly) {
    auto* canvas = MakeCanvas();
    std::vector<std::string> log;
    Button* b = ButtonBox("b", canvas->transform(), Rect(0, 0, 100, 100), log);
    auto* first = b->GetComponent<Image>();
    auto* second = CreateUIObject("second", b->transform())->AddComponent<Image>();
    Engine::Frame();
    b->targetGraphic = second;
    // No frame runs before the checks: the tint is applied by the setter, and only to the new
    // target. The old graphic keeps its normal colour.
    b->setInteractable(false);
    EXPECT_EQ(second->tint, b->colors.disabledColor);
    EXPECT_EQ(first->tint, b->colors.normalColor);

    // Destroyed now, freed at the end of the frame: until then a stray write would land.
    DestroyImmediate(second->gameObject());
    // Reading the destroyed graphic is possible only until the frame below ends, so both reads of
    // its tint come before that.
    const Color before = second->tint;
    // The target still points to the destroyed image, so this would change its tint from disabled
    // to normal if the button did not check that the target is alive.
    b->setInteractable(true);
    EXPECT_EQ(second->tint, before);
    Engine::Frame();
    // Pointing the button at a live graphic again must bring tinting back after the dead target.
    b->targetGraphic = first;
    b->setInteractable(false);
    EXPECT_EQ(first->tint, b->colors.disabledColor);
}

}  // namespace
