#pragma once
// Visible elements: images, raw images, texts, and the masks that clip them.
// Nothing here draws; a renderer reads these values.
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Layout.h"
#include "engine/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether pointers hit this element.
    bool raycastTarget = true;
    // Set by selectable transitions and toggles; drawn as color × tint.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // color × tint, alpha times the canvas groups' alpha.
    Color drawnColor() const;
    virtual void SetNativeSize() {}

    void OnEnable() override;
    void OnDisable() override;
};

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial90 0 bottom left .. 3 bottom right (clockwise); Radial180 and Radial360
    // 0 bottom, 1 left/right, 2 top, 3 right/left.

    std::string sprite;  // empty: no sprite (a plain rectangle)
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);

    // The sprite's size in pixels: from the registered provider, else 100 × 100.
    Vector2 spriteSize() const;
    // Size to the sprite (anchors collapse to anchorMin); nothing without a sprite.
    void SetNativeSize() override;
    // The rectangle the sprite covers inside the element, after preserveAspect.
    Rect GetDrawingRect() const;

    using SizeProvider = std::function<Vector2(const std::string& sprite)>;
    static void SetSpriteSizeProvider(SizeProvider provider);
    static Vector2 SpriteSize(const std::string& sprite);

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float fillAmount_ = 1;
};

class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize() override;
    using SizeProvider = std::function<Vector2(const std::string& texture)>;
    static void SetTextureSizeProvider(SizeProvider provider);
    static Vector2 TextureSize(const std::string& texture);
};

// A stretch of text with one style, after rich-text tags are applied.
struct TextRun {
    std::string text;
    Color color;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    bool colorFromTag = false;  // the colour came from a tag, not from the text's colour
    bool operator==(const TextRun&) const = default;
};

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;  // kept raw, tags and all
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;

    // The styled runs of the current text (one run of the raw text when rich text is off).
    const std::vector<TextRun>& runs() const;
    // The text without its tags.
    std::string plainText() const;

    // Tags: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, each
    // closed by its </...>. An unclosed tag runs to the end; a tag that cannot be read,
    // or a closing tag with nothing open, stays as text.
    static std::vector<TextRun> ParseRichText(const std::string& raw, Color baseColor, int baseSize);
    // The named colours of rich-text tags ("red", "lightblue", ...).
    static bool NamedColor(const std::string& name, Color& out);

    // Measures text for layout (a font backend registers one); the default is an
    // estimate: half the font size per character, one font size per line.
    using MeasureFunction = std::function<Vector2(const Text& text, float maxWidth)>;
    static void SetMeasureFunction(MeasureFunction f);
    Vector2 Measure(float maxWidth) const;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string cachedText_;
    mutable Color cachedColor_;
    mutable int cachedSize_ = -1;
    mutable bool cachedRich_ = false;
    mutable bool cacheValid_ = false;
};

// Clips its children to its rectangle (drawn through its own graphic).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    void OnEnable() override;
    void OnDisable() override;
};

// Clips its children to its rectangle.
class RectMask2D : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// The clip rectangle for drawing `go`, in world space (screen pixels on screen-space
// canvases): the overlap of the enabled masks above it. False when nothing clips it.
bool GetClipRect(const GameObject* go, Rect& worldRect);

}  // namespace engine
