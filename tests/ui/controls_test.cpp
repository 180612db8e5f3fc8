/*
 * Drives toggles, sliders, input fields, dropdowns, buttons and canvas groups through simulated
 * taps and through their setters. The fixture makes a new canvas before each test, and elements
 * hit by a pointer sit at known screen pixels, so the coordinates of a tap decide which control
 * reacts. Handlers append to vectors local to the test, and the whole sequence is compared, so a
 * silent setter or a refused change shows as a missing entry. The tween tests step the clock and
 * the tweens by hand instead of running whole engine frames.
 */
#include "UITestSupport.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

namespace {
using namespace engine;
using namespace qel::test;

class UIControls : public qel::test::UIFixture {
protected:
    GameObject* canvas_ = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        // The base SetUp has to run first, so that the canvas is made on a screen already set to
        // 540 x 960.
        canvas_ = MakeCanvas();
    }
};

TEST_F(UIControls, ToggleFlipsOnClickAndGroupKeepsOneOn) {
    auto* groupGo = Box("group", canvas_->transform(), Rect(0, 0, 540, 960));
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* go = Box("t" + std::to_string(i), groupGo->transform(), Rect(static_cast<float>(i) * 100, 0, 90, 90));
        go->AddComponent<Image>();
        auto* t = go->AddComponent<Toggle>();
        // The starting state is set silently and before the handler is added, so the log holds
        // nothing but what the taps cause.
        t->SetIsOnWithoutNotify(i == 0);
        t->setGroup(group);
        t->onValueChanged.Add(t, [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    // x = 150 falls in t1, which spans 100 to 190. The toggle losing its place reports before the
    // new one does, hence "0-" ahead of "1+".
    Tap({150, 45});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    // Switching the only one off is refused while the group does not allow it.
    log.clear();
    Tap({150, 45});
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    Tap({150, 45});
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIControls, ToggleGraphicFollowsTheState) {
    auto* go = Box("t", canvas_->transform(), Rect(0, 0, 50, 50));
    auto* check = CreateUIObject("check", go->transform())->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    t->graphic = check;
    t->setIsOn(false);
    // The check mark is hidden and shown through the alpha of its tint; this test does not expect
    // the component to be disabled.
    EXPECT_EQ(check->tint.a, 0);
    t->setIsOn(true);
    EXPECT_EQ(check->tint.a, 1);
}

TEST_F(UIControls, SliderClampsRoundsAndMovesItsFill) {
    auto* go = Box("slider", canvas_->transform(), Rect(0, 0, 200, 20));
    auto* area = CreateUIObject("area", go->transform());
    RectOf(area)->setAnchors({0, 0}, {1, 1});
    RectOf(area)->setSizeDelta({0, 0});
    auto* fill = CreateUIObject("fill", area->transform());
    auto* s = go->AddComponent<Slider>();
    s->fillRect = RectOf(fill);
    std::vector<float> seen;
    s->onValueChanged.Add(s, [&seen](float v) { seen.push_back(v); });
    // Raising the maximum leaves the value at its start and reports nothing: the first entry in
    // seen is the 100 that 150 is clamped to.
    s->setMaxValue(100);
    s->setValue(150);
    EXPECT_EQ(s->value(), 100);
    s->setValue(12.5f);
    // 12.5 of 100 is 0.125, and the fill's right anchor takes that same fraction, so the fill
    // needs no pixel width of its own.
    EXPECT_EQ(s->normalizedValue(), 0.125f);
    EXPECT_EQ(RectOf(fill)->anchorMax().x, 0.125f);
    // Switching to whole numbers rounds the present value at once and reports it, which is the
    // third entry in seen.
    s->setWholeNumbers(true);
    EXPECT_EQ(s->value(), 12);  // halves to even
    // The silent set leaves no entry, and it also makes the setValue(40) below a change to the
    // same value.
    s->SetValueWithoutNotify(40);
    EXPECT_EQ(seen, (std::vector<float>{100, 12.5f, 12}));
    s->setValue(40);  // unchanged: no report
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UIControls, SliderFollowsAPressAndDrag) {
    auto* go = Box("slider", canvas_->transform(), Rect(0, 0, 200, 20));
    go->AddComponent<Image>();
    auto* area = CreateUIObject("area", go->transform());
    // Stretched anchors with a zero size delta make the area exactly as wide as the slider, so a
    // press is measured across 200 pixels: x = 50 gives 0.25 and x = 150 gives 0.75.
    RectOf(area)->setAnchors({0, 0}, {1, 1});
    RectOf(area)->setSizeDelta({0, 0});
    auto* fill = CreateUIObject("fill", area->transform());
    auto* s = go->AddComponent<Slider>();
    s->fillRect = RectOf(fill);
    Events()->PointerDown({50, 10});
    EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
    Events()->PointerMove({150, 10});
    EXPECT_NEAR(s->value(), 0.75f, 1e-5f);
    // The pointer is now far outside the slider, yet the drag still belongs to it and the value
    // stops at the maximum.
    Events()->PointerMove({400, 10});
    EXPECT_EQ(s->value(), 1.0f);
    Events()->PointerUp({400, 10});
    s->setInteractable(false);
    // This press would give 0.25 if it were accepted; staying at 1 shows that it was refused.
    Events()->PointerDown({50, 10});
    EXPECT_EQ(s->value(), 1.0f);
}

TEST_F(UIControls, InputFieldEditsWhileFocusedAndReportsTheEnd) {
    auto* go = Box("field", canvas_->transform(), Rect(0, 0, 200, 40));
    go->AddComponent<Image>();
    auto* label = CreateUIObject("label", go->transform())->AddComponent<Text>();
    auto* hint = CreateUIObject("hint", go->transform())->AddComponent<Text>();
    auto* f = go->AddComponent<InputField>();
    f->textComponent = label;
    f->placeholder = hint;
    f->characterLimit = 5;
    std::vector<std::string> changes, ends;
    f->onValueChanged.Add(f, [&](const std::string& s) { changes.push_back(s); });
    f->onEndEdit.Add(f, [&](const std::string& s) { ends.push_back(s); });

    f->AppendText("x");  // not focused: ignored
    EXPECT_EQ(f->text(), "");
    Tap({10, 10});
    ASSERT_TRUE(f->isFocused());
    EXPECT_EQ(InputField::Focused(), f);
    f->AppendText("ab");
    // Each of these letters takes two bytes in UTF-8, so the limit and Backspace must count code
    // points: 2 + 4 is cut to 5, and one Backspace removes a whole letter.
    f->AppendText("вгде");  // cut at five code points
    EXPECT_EQ(f->text(), "abвгд");
    f->Backspace();
    EXPECT_EQ(f->text(), "abвг");
    EXPECT_EQ(label->text, "abвг");
    EXPECT_FALSE(hint->enabled());
    Tap({500, 900});  // a tap elsewhere deselects
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abвгд", "abвг"}));
    // Typing reports three changes, but the end is reported once, with the final text, when focus
    // is lost.
    EXPECT_EQ(ends, std::vector<std::string>{"abвг"});
}

TEST_F(UIControls, DropdownChoosesOptions) {
    auto* go = Box("dd", canvas_->transform(), Rect(0, 0, 200, 40));
    go->AddComponent<Image>();
    auto* caption = CreateUIObject("caption", go->transform())->AddComponent<Text>();
    auto* d = go->AddComponent<Dropdown>();
    d->captionText = caption;
    std::vector<int> seen;
    d->onValueChanged.Add(d, [&](int v) { seen.push_back(v); });
    d->setValue(1);  // no options yet: ignored
    d->AddOptions(std::vector<std::string>{"One", "Two", "Three"});
    // Adding the options shows the first one in the caption without a report; seen ends up holding
    // just the later choice of 2.
    EXPECT_EQ(caption->text, "One");
    Tap({10, 10});
    EXPECT_TRUE(d->isExpanded());
    d->Choose(2);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text, "Three");
    // The valid indices are 0 to 2. The value stays at 2 and no second report is made.
    d->setValue(9);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(UIControls, ButtonTintFollowsPointerAndInteractability) {
    std::vector<std::string> log;
    Button* b = ButtonBox("b", canvas_->transform(), Rect(0, 0, 100, 100), log);
    auto* img = b->GetComponent<Image>();
    Events()->PointerDown({50, 50});
    EXPECT_EQ(img->tint, b->colors.pressedColor);
    Events()->PointerUp({50, 50});
    auto* group = canvas_->AddComponent<CanvasGroup>();
    // The button's own flag is untouched; it becomes disabled through the group on the canvas
    // above it.
    group->setInteractable(false);
    Engine::Frame();
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(img->tint, b->colors.disabledColor);
}

TEST_F(UIControls, CanvasGroupValuesAreInheritedDown) {
    auto* outer = CreateUIObject("outer", canvas_->transform());
    auto* g1 = outer->AddComponent<CanvasGroup>();
    g1->alpha = 0.5f;
    g1->setInteractable(false);
    auto* inner = CreateUIObject("inner", outer->transform());
    auto* g2 = inner->AddComponent<CanvasGroup>();
    g2->alpha = 0.5f;
    auto* img = CreateUIObject("img", inner->transform())->AddComponent<Image>();
    auto e = CanvasGroup::EffectiveFor(img->gameObject());
    // Alphas multiply down the chain, 0.5 * 0.5 = 0.25, while one non-interactable group above is
    // enough to switch off everything inside.
    EXPECT_EQ(e.alpha, 0.25f);
    EXPECT_FALSE(e.interactable);
    EXPECT_EQ(img->drawnColor().a, 0.25f);
    // The chain is now cut at the inner group, so its own 0.5 and its own interactable flag are
    // all that count.
    g2->setIgnoreParentGroups(true);
    e = CanvasGroup::EffectiveFor(img->gameObject());
    EXPECT_EQ(e.alpha, 0.5f);
    EXPECT_TRUE(e.interactable);
}

TEST_F(UIControls, TweensTargetTheComponentAndDieWithIt) {
    auto* go = CreateUIObject("panel", canvas_->transform());
    auto* group = go->AddComponent<CanvasGroup>();
    auto* img = go->AddComponent<Image>();
    group->alpha = 0;
    DOFade(group, 1, 0.5f);
    DOFillAmount(img, 0.25f, 0.5f);
    DOColor(img, Color(1, 0, 0, 1), 0.5f);
    // The clock must move before the tweens read it. Thirty rounds have to cover a duration of
    // 0.5, so a frame must last about 1/60 or more.
    for (int i = 0; i < 30; ++i) {
        Time::BeginFrame();
        Tweens::Update();
    }
    EXPECT_NEAR(group->alpha, 1, 1e-4f);
    EXPECT_NEAR(img->fillAmount(), 0.25f, 1e-4f);
    EXPECT_EQ(img->color, Color(1, 0, 0, 1));

    DOFade(group, 0, 1);
    EXPECT_TRUE(Tweens::IsTweening(group));
    // Kill returns how many tweens it stopped; the fade that finished above no longer counts.
    EXPECT_EQ(Tweens::Kill(group), 1);
    DOFade(img, 0, 1);
    DestroyImmediate(go);
    Time::BeginFrame();
    Tweens::Update();  // its target is gone: no call into freed memory
    EXPECT_FALSE(Tweens::IsTweening(img));
}

TEST_F(UIControls, SliderValueTweenReportsEachStep) {
    auto* s = CreateUIObject("bar", canvas_->transform())->AddComponent<Slider>();
    s->setMaxValue(100);
    int reports = 0;
    s->onValueChanged.Add(s, [&](float) { ++reports; });
    DOValue(s, 100, 1.0f);
    for (int i = 0; i < 60; ++i) {
        Time::BeginFrame();
        Tweens::Update();
    }
    EXPECT_NEAR(s->value(), 100, 1e-3f);
    // The bound is loose on purpose of the check: with 60 updates over the duration, a single
    // report at the end would fail it.
    EXPECT_GT(reports, 30);
}

}  // namespace
