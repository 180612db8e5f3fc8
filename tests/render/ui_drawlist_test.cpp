/*
 * Lays out small UI trees and checks the flat list of draw commands made from them: rectangles,
 * text, images, placeholders and clip changes. The fixture gives each test a 540 x 960 screen and
 * one canvas; Element adds children to it, and Commands forces the layout, builds the list and
 * picks out one type. Canvas coordinates grow upwards from the centre, while commands are in
 * pixels with y growing down from the top. One test sends window clicks through the pointer
 * mapping into the event system, so that drawing and hit testing are checked against the same
 * panel.
 */
#include "engine/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PointerMapping.h"
#include "engine/render/SpriteFiles.h"
#include "engine/render/UiDrawBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {
using namespace engine;
using render::UiCommand;
using render::UiCommandType;

class UiDrawListTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Screen::SetSize(540, 960);
        render::SpriteFiles::Rescan();
        canvas_ = CreateUIObject("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The root has to be reset before the rescan, or the sprite index would be rebuilt from
        // the folder a test had set. TearDown also runs when an ASSERT has ended the test early.
        Resources::ResetRoot();
        render::SpriteFiles::Rescan();
        Fresh::TearDown();
    }
    // A child of `parent` with a centred rectangle of `size` at `pos` (canvas units).
    GameObject* Element(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = Vector2(0)) {
        auto* go = CreateUIObject(name, parent);
        RectOf(go)->setSizeDelta(size);
        RectOf(go)->setAnchoredPosition(pos);
        return go;
    }
    std::vector<UiCommand> Commands(UiCommandType type) {
        // Layout is brought up to date first, so a test can change an element and call this
        // straight away without running a frame.
        Canvas::ForceUpdateCanvases();
        std::vector<UiCommand> out;
        for (auto& c : render::BuildUiDrawList().commands)
            if (c.type == type) out.push_back(c);
        return out;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiDrawListTest, GroupAlphaMultipliesDownTheTreeAndYGrowsDown) {
    auto* outer = Element("Outer", canvas_->transform(), Vector2(200, 200));
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = Element("Inner", outer->transform(), Vector2(100, 50), Vector2(0, 200));
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<Image>()->color = Color(1, 0, 0, 0.8f);
    auto* hidden = Element("Hidden", outer->transform(), Vector2(10, 10));
    hidden->AddComponent<Image>();
    hidden->SetActive(false);

    auto rects = Commands(UiCommandType::Rect);
    // Outer has a group but no graphic, and Hidden is inactive, so Inner alone gives a rectangle.
    ASSERT_EQ(rects.size(), 1u);
    // The alphas of both groups and of the image multiply: 0.5 x 0.5 x 0.8 = 0.2. The colour
    // channels are left as they are.
    EXPECT_NEAR(rects[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(rects[0].color.r, 1.0f);
    // Centre of a 540 x 960 screen is (270, 480); 200 units up is 200 pixels nearer the top.
    EXPECT_NEAR(rects[0].min.x, 220.0f, 1e-3f);
    // Inner is 100 wide around x = 270, so it reaches from 220 to 320.
    EXPECT_NEAR(rects[0].max.x, 320.0f, 1e-3f);
    EXPECT_NEAR(rects[0].min.y, 480.0f - 200.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(rects[0].max.y, 480.0f - 200.0f + 25.0f, 1e-3f);
}

TEST_F(UiDrawListTest, RichTextBecomesColouredSizedRunsScaledToPixels) {
    canvas_->GetComponent<Canvas>()->setScaleFactor(2);
    auto* label = Element("Label", canvas_->transform(), Vector2(200, 40));
    auto* text = label->AddComponent<Text>();
    text->fontSize = 10;
    text->color = Color(1, 1, 1, 1);
    text->alignment = TextAnchor::MiddleCenter;
    text->text = "Gold <color=#FF0000>12</color> <size=20>big</size>";
    label->AddComponent<CanvasGroup>()->alpha = 0.5f;

    auto texts = Commands(UiCommandType::Text);
    ASSERT_EQ(texts.size(), 1u);
    const auto& runs = texts[0].runs;
    // The space between the two tags is a run of its own, in the plain style, which puts "big" at
    // index 3.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Gold ");
    EXPECT_EQ(runs[1].text, "12");
    // The tag replaces the colour of the text but not the fade of the group, so alpha is still
    // 0.5.
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(runs[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(runs[0].size, 20.0f);  // 10 units at scale 2
    // The size tag replaces the font size and is scaled the same way: 20 units x 2 = 40 pixels.
    EXPECT_FLOAT_EQ(runs[3].size, 40.0f);
    EXPECT_EQ(texts[0].align, render::UiAlign::Center);
    EXPECT_EQ(texts[0].valign, render::UiVAlign::Middle);
}

TEST_F(UiDrawListTest, MissingSpritesGetNamedPlaceholdersPresentOnesAreImages) {
    auto root = std::filesystem::temp_directory_path() / "qel_render_sprites";
    std::filesystem::create_directories(root / "Sprites" / "Icons");
    // 4 x 4 pixels with 4 bytes each, all set to one value; what matters is that the file exists
    // under its name, not what it shows.
    std::vector<std::uint8_t> px(4 * 4 * 4, 200);
    ASSERT_TRUE(Platform::WritePng((root / "Sprites" / "Icons" / "IconGem.png").string(), px, 4, 4));
    Resources::SetRoot(root);
    // The sprite index does not follow a change of root by itself, so it is rebuilt once the file
    // is in place.
    render::SpriteFiles::Rescan();

    auto* a = Element("A", canvas_->transform(), Vector2(64, 64));
    a->AddComponent<Image>()->sprite = "IconGold";
    auto* b = Element("B", canvas_->transform(), Vector2(64, 64));
    // The sprite is asked for by its bare name, although the file lies in a subfolder and has an
    // extension.
    b->AddComponent<Image>()->sprite = "IconGem";

    auto holders = Commands(UiCommandType::Placeholder);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].sprite, "IconGold");
    EXPECT_EQ(holders[0].label, "IG");
    // The colour comes from the name alone, so a missing sprite looks the same each time and can
    // be told from another one.
    EXPECT_EQ(holders[0].color, render::PlaceholderColor("IconGold"));
    EXPECT_NE(render::PlaceholderColor("IconGold"), render::PlaceholderColor("IconGem"));
    auto images = Commands(UiCommandType::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].sprite, "IconGem");
    std::filesystem::remove_all(root);
}

TEST_F(UiDrawListTest, FilledImagesCarryTheirFill) {
    auto* bar = Element("Bar", canvas_->transform(), Vector2(100, 10));
    auto* img = bar->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->setFillAmount(0.25f);
    auto rects = Commands(UiCommandType::Rect);
    // The image has no sprite, so it is drawn as a plain rectangle and not as a placeholder; the
    // fill travels with the command.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].fill, render::UiFill::Horizontal);
    EXPECT_FLOAT_EQ(rects[0].fillAmount, 0.25f);
    img->setFillAmount(0);
    EXPECT_TRUE(Commands(UiCommandType::Rect).empty());  // nothing left to draw
}

TEST_F(UiDrawListTest, ScrollViewportClipsItsContentAndCullsRowsOutside) {
    auto* viewport = Element("Viewport", canvas_->transform(), Vector2(200, 100));
    viewport->AddComponent<RectMask2D>();
    auto* content = Element("Content", viewport->transform(), Vector2(200, 100));
    // The viewport covers -50 to 50 in y. This row covers 0 to 40 and fits inside.
    Element("Visible", content->transform(), Vector2(200, 40), Vector2(0, 20))->AddComponent<Image>();
    // Covers -80 to -40, so it crosses the lower edge at -50. It must still be drawn, and the clip
    // cuts it.
    Element("Straddling", content->transform(), Vector2(200, 40), Vector2(0, -60))->AddComponent<Image>();
    // Covers -220 to -180, wholly below the viewport, so it gives no command at all.
    Element("Outside", content->transform(), Vector2(200, 40), Vector2(0, -200))->AddComponent<Image>();
    // A sibling of the viewport, not a child, so it is drawn after the clip has been popped even
    // though it lies outside the viewport.
    Element("After", canvas_->transform(), Vector2(10, 10), Vector2(0, -300))->AddComponent<Image>();

    Canvas::ForceUpdateCanvases();
    auto list = render::BuildUiDrawList();
    std::vector<UiCommandType> kinds;
    for (auto& c : list.commands) kinds.push_back(c.type);
    const std::vector<UiCommandType> expected = {UiCommandType::PushClip, UiCommandType::Rect, UiCommandType::Rect,
                                                 UiCommandType::PopClip, UiCommandType::Rect};
    EXPECT_EQ(kinds, expected);
    // The comparison above does not end the test on failure, so the size is asserted before the
    // list is indexed.
    ASSERT_EQ(list.commands.size(), expected.size());
    // The clip is the viewport around the centre (270, 480): 100 to either side in x and 50 in y.
    EXPECT_EQ(list.commands[0].min, Vector2(170, 430));
    EXPECT_EQ(list.commands[0].max, Vector2(370, 530));
}

TEST_F(UiDrawListTest, WindowClicksLandOnSafeAreaPanelsAfterMapping) {
    // A phone-like window on a HiDPI desktop: 1080 x 1920 pixels in 540 x 960 points,
    // with 100 pixels of notch at the top.
    Screen::SetSize(1080, 1920);
    // Screen coordinates start at the bottom, so a height of 1820 out of 1920 leaves the missing
    // 100 pixels at the top.
    Screen::SetSafeArea(Rect(0, 0, 1080, 1820));
    auto* panel = CreateUIObject("SafePanel", canvas_->transform());
    RectOf(panel)->SetAnchorsToSafeArea();
    // With a size delta of zero the panel fills exactly the area between its anchors, here the
    // safe area.
    RectOf(panel)->setSizeDelta(Vector2(0));
    panel->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();

    platform::WindowMetrics m{{540, 960}, {1080, 1920}};
    auto hit = [&](Vector2 windowPoint) {
        // Follows the route of a real click: window points, then screen pixels, then the raycast.
        // The hit may be empty, so isValid is asked before the object is compared.
        RaycastResult r = EventSystem::current()->Raycast(platform::WindowToScreen(m, windowPoint));
        return r.isValid() && r.gameObject.get() == panel;
    };
    EXPECT_TRUE(hit(Vector2(270, 480)));
    EXPECT_TRUE(hit(Vector2(10, 60)));   // 120 pixels from the top: inside the safe area
    EXPECT_FALSE(hit(Vector2(10, 20)));  // 40 pixels from the top: under the notch
    auto rects = Commands(UiCommandType::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // Commands count y from the top, so the notch shows up as a minimum of 100 and the panel
    // reaches down to 1920.
    EXPECT_NEAR(rects[0].min.y, 100.0f, 1e-3f);
    EXPECT_NEAR(rects[0].max.y, 1920.0f, 1e-3f);
}

TEST(PlaceholderLabel, ShortCapitalsOrInitials) {
    struct Case {
        const char* name;
        const char* label;
    };
    // Capitals are taken in order and cut at three, so "ABCDEF" gives "ABC". Names without
    // capitals give the upper-case first letter of each part between underscores, and an empty
    // name gives an empty label.
    const Case cases[] = {{"IconGold", "IG"}, {"chest_big_open", "CBO"}, {"x", "X"}, {"ABCDEF", "ABC"}, {"", ""}};
    for (auto& c : cases) EXPECT_EQ(render::PlaceholderLabel(c.name), c.label) << c.name;
}

}  // namespace
