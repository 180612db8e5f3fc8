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
    std::function<void(GroupTree&)> before;  // the state the button's answer is first asked in
    std::function<void(GroupTree&)> change;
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
    t.locked->AddComponent<CanvasGroup>()->setInteractable(false);
    std::vector<std::string> log;
    t.button = ButtonBox("b", t.inner->transform(), Rect(0, 0, 100, 100), log);
    auto* img = t.button->GetComponent<Image>();

    if (c.before) c.before(t);
    Engine::Frame();
    const bool was = t.button->IsInteractable();
    ASSERT_NE(was, c.interactableAfter) << "the change must flip the answer";
    EXPECT_EQ(img->tint, was ? t.button->colors.normalColor : t.button->colors.disabledColor);

    c.change(t);
    EXPECT_EQ(t.button->IsInteractable(), c.interactableAfter);
    Engine::Frame();
    EXPECT_EQ(t.button->IsInteractable(), c.interactableAfter);
    if (t.button->isActiveAndEnabled()) {
        EXPECT_EQ(img->tint, c.interactableAfter ? t.button->colors.normalColor : t.button->colors.disabledColor);
    }
}

const auto lockOuter = [](GroupTree& t) { t.outerGroup->setInteractable(false); };

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectableGroupChange,
    ::testing::Values(
        GroupChangeCase{"GroupLocked", nullptr, lockOuter, false},
        GroupChangeCase{"GroupUnlocked", lockOuter, [](GroupTree& t) { t.outerGroup->setInteractable(true); }, true},
        GroupChangeCase{"InnerIgnoresParents", lockOuter,
                        [](GroupTree& t) { t.innerGroup->setIgnoreParentGroups(true); }, true},
        GroupChangeCase{"InnerHeedsParentsAgain",
                        [](GroupTree& t) {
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
                            t.outerGroup->setEnabled(false);
                        },
                        [](GroupTree& t) { t.outerGroup->setEnabled(true); }, false},
        // No disable callback runs for a group on an inactive object; its flag still counts.
        GroupChangeCase{"LockingGroupDisabledWhileItsObjectIsInactive", lockOuter,
                        [](GroupTree& t) {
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
                            t.button->setInteractable(false);
                            lockOuter(t);
                            t.button->setInteractable(true);
                        },
                        false}),
    [](const ::testing::TestParamInfo<GroupChangeCase>& i) { return std::string(i.param.name); });

}  // namespace
