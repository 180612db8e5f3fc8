/*
 * Supplies the values that a renderer, the layout pass and the hit tests read from visible
 * elements: drawn colours, sprite and text sizes, styled text runs and clip rectangles. The hooks
 * for sprite sizes, texture sizes and text measuring sit in the shared UI state, so one
 * registration serves all elements, and a built-in estimate steps in when none is set. Text is
 * parsed on demand by runs(), which caches its result; plainText and the default measuring both
 * read those runs. Enabling or disabling a graphic or a mask calls MarkDirty.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

using ui_detail::MarkDirty;
using ui_detail::State;

// ---------------------------------------------------------------- Graphic

RectTransform* Graphic::rectTransform() const { return RectOf(this); }
Canvas* Graphic::canvas() const { return Canvas::CanvasOf(gameObject()); }

// The group factor goes into alpha alone, so a fading canvas group makes the element more
// transparent but not darker.
Color Graphic::drawnColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::EffectiveFor(gameObject()).alpha;
    return c;
}

void Graphic::OnEnable() { MarkDirty(); }
void Graphic::OnDisable() { MarkDirty(); }

// ---------------------------------------------------------------- Image

void Image::setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

void Image::SetSpriteSizeProvider(SizeProvider provider) { State().spriteSize = std::move(provider); }

Vector2 Image::SpriteSize(const std::string& sprite) {
    auto& f = State().spriteSize;
    return f ? f(sprite) : Vector2(100, 100);
}

Vector2 Image::spriteSize() const { return SpriteSize(sprite); }

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    RectTransform* r = rectTransform();
    // With both anchors at one point, sizeDelta is the size itself; with anchors apart it would be
    // added to the span between them.
    r->setAnchorMax(r->anchorMin());
    r->setSizeDelta(spriteSize());
}

// Fits the sprite's ratio inside the element by shrinking one side. A 200 × 100 sprite in a 100 ×
// 100 rectangle has ratio 2 against 1, so the height becomes 50. Sliced and tiled images fill the
// whole rectangle whatever preserveAspect says.
Rect Image::GetDrawingRect() const {
    RectTransform* r = rectTransform();
    Rect rect = r->rect();
    if (!preserveAspect || sprite.empty() || (type != Type::Simple && type != Type::Filled)) return rect;
    Vector2 s = spriteSize();
    // Both ratios divide by a height, and an empty rectangle has nothing to fit, so sizes of zero
    // or less return the rectangle unchanged.
    if (s.x <= 0 || s.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float spriteRatio = s.x / s.y;
    float rectRatio = rect.width / rect.height;
    if (spriteRatio > rectRatio) {
        float old = rect.height;
        rect.height = rect.width / spriteRatio;
        // The pivot shares out the freed height: 0 keeps the bottom edge in place, 1 the top edge,
        // and 0.5 centres the sprite.
        rect.y += (old - rect.height) * r->pivot().y;
    } else {
        float old = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (old - rect.width) * r->pivot().x;
    }
    return rect;
}

// Sliced and tiled images stretch to the space they get, so they report 0 here, as does an image
// without a sprite.
float Image::preferredWidth() const {
    if (sprite.empty() || (type != Type::Simple && type != Type::Filled)) return 0;
    return spriteSize().x;
}
float Image::preferredHeight() const {
    if (sprite.empty() || (type != Type::Simple && type != Type::Filled)) return 0;
    return spriteSize().y;
}

// ---------------------------------------------------------------- RawImage

void RawImage::SetTextureSizeProvider(SizeProvider provider) { State().textureSize = std::move(provider); }

Vector2 RawImage::TextureSize(const std::string& texture) {
    auto& f = State().textureSize;
    return f ? f(texture) : Vector2(100, 100);
}

void RawImage::SetNativeSize() {
    if (texture.empty()) return;
    Vector2 s = TextureSize(texture);
    RectTransform* r = rectTransform();
    r->setAnchorMax(r->anchorMin());
    // Sizes to the part of the texture that uvRect shows: a 256 × 128 texture with a uvRect width
    // of 0.5 and height of 1 gives 128 × 128.
    r->setSizeDelta({std::round(s.x * uvRect.width), std::round(s.y * uvRect.height)});
}

// ---------------------------------------------------------------- Text

namespace {

struct NamedColorEntry {
    const char* name;
    const char* hex;
};
// Matched exactly, so "Red" is not found. The values are hex text, read by the same parser as hex
// colour tags.
constexpr NamedColorEntry kNamedColors[] = {
    {"aqua", "#00FFFF"},      {"black", "#000000"},  {"blue", "#0000FF"},   {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},      {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"}, {"green", "#008000"},
    {"grey", "#808080"},      {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},  {"magenta", "#FF00FF"},
    {"maroon", "#800000"},    {"navy", "#000080"},   {"olive", "#808000"},  {"orange", "#FFA500"},
    {"purple", "#800080"},    {"red", "#FF0000"},    {"silver", "#C0C0C0"}, {"teal", "#008080"},
    {"white", "#FFFFFF"},     {"yellow", "#FFFF00"},
};

// The style in force at one point of the parse. tagColor is kept apart from color because a tag
// may name the very colour the text already has.
struct Style {
    Color color;
    int size;
    bool bold;
    bool italic;
    bool tagColor;
};

// Counts UTF-8 code points (continuation bytes are skipped).
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// An unknown name returns false and leaves out as it was.
bool Text::NamedColor(const std::string& name, Color& out) {
    for (auto& e : kNamedColors)
        if (name == e.name) return Color::TryParseHex(e.hex, out);
    return false;
}

// Makes one pass over the raw text. Plain characters gather in pending; a tag that can be read
// ends the current run and changes the style. Colours and sizes are stacks, so a closing tag
// returns to the value before it, while bold and italic are counters: after two b tags and one /b
// the text is still bold.
std::vector<TextRun> Text::ParseRichText(const std::string& raw, Color baseColor, int baseSize) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    std::string pending;

    auto current = [&]() {
        Style s{colors.empty() ? baseColor : colors.back(), sizes.empty() ? baseSize : sizes.back(), bold > 0,
                italic > 0, !colors.empty()};
        return s;
    };
    // The style the pending text was gathered under. apply changes the stacks before flush runs,
    // so flush has to use this copy; calling current() there would give old text the new style.
    Style pendingStyle = current();
    auto flush = [&]() {
        if (pending.empty()) return;
        TextRun r{pending, pendingStyle.color, pendingStyle.size, pendingStyle.bold, pendingStyle.italic,
                  pendingStyle.tagColor};
        // Tags that enclose nothing, or that set the style already in force, would split a run in
        // two, so a run that matches its predecessor is joined to it.
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == r.color && last.fontSize == r.fontSize && last.bold == r.bold && last.italic == r.italic &&
                last.colorFromTag == r.colorFromTag) {
                last.text += r.text;
                pending.clear();
                return;
            }
        }
        runs.push_back(std::move(r));
        pending.clear();
    };
    // Applies a tag's body (between < and >); false when it is not a tag we read.
    auto apply = [&](std::string_view tag) -> bool {
        if (tag == "b") return ++bold, true;
        if (tag == "i") return ++italic, true;
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "/i") return italic > 0 ? (--italic, true) : false;
        if (tag == "/color") return colors.empty() ? false : (colors.pop_back(), true);
        if (tag == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
        if (tag.starts_with("color=")) {
            std::string value(tag.substr(6));
            Color c;
            if (!Color::TryParseHex(value, c) && !NamedColor(value, c)) return false;
            colors.push_back(c);
            return true;
        }
        if (tag.starts_with("size=")) {
            std::string_view value = tag.substr(5);
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be one positive integer: 20 is read, 20px stops at the p, 0
            // fails the last test, and a number too large for int sets ec.
            if (ec != std::errc() || end != value.data() + value.size() || n <= 0) return false;
            sizes.push_back(n);
            return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == '<') {
            std::size_t close = raw.find('>', i + 1);
            if (close != std::string::npos) {
                std::string_view body(raw.data() + i + 1, close - i - 1);
                // In "3 < 4" followed by a tag, the first < is paired with that tag's >. The
                // second < inside the body gives this away, so the first stays as text and the
                // scan goes on to reach the real tag.
                if (body.find('<') == std::string_view::npos && apply(body)) {
                    flush();
                    pendingStyle = current();
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += raw[i];
        ++i;
    }
    // Text after the last tag has no later tag to end its run.
    flush();
    return runs;
}

// The fields are public and change without a setter, so each call compares them with the values
// used for the last parse. The reference points to the cached list, which a later call rewrites if
// a field has changed.
const std::vector<TextRun>& Text::runs() const {
    if (cacheValid_ && cachedText_ == text && cachedColor_ == color && cachedSize_ == fontSize &&
        cachedRich_ == supportRichText)
        return runs_;
    cachedText_ = text;
    cachedColor_ = color;
    cachedSize_ = fontSize;
    cachedRich_ = supportRichText;
    cacheValid_ = true;
    if (supportRichText) {
        runs_ = ParseRichText(text, color, fontSize);
    } else {
        runs_.clear();
        if (!text.empty()) runs_.push_back(TextRun{text, color, fontSize, false, false, false});
    }
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (auto& r : runs()) out += r.text;
    return out;
}

void Text::SetMeasureFunction(MeasureFunction f) { State().textMeasure = std::move(f); }

// The default estimate ignores maxWidth and breaks at newlines only. At size 20, "ab" and "c" on
// two lines measure 20 and 10 wide, giving 20 × 40.
Vector2 Text::Measure(float maxWidth) const {
    if (auto& f = State().textMeasure) return f(*this, maxWidth);
    float width = 0, height = 0, lineWidth = 0, lineHeight = 0;
    bool any = false;
    for (auto& r : runs()) {
        // lineWidth and lineHeight carry over between runs, since one line may hold several
        // styles; its tallest font size sets its height.
        std::size_t start = 0;
        while (start <= r.text.size()) {
            std::size_t nl = r.text.find('\n', start);
            std::string_view piece(r.text.data() + start, (nl == std::string::npos ? r.text.size() : nl) - start);
            lineWidth += static_cast<float>(CodePoints(piece)) * static_cast<float>(r.fontSize) * 0.5f;
            lineHeight = std::max(lineHeight, static_cast<float>(r.fontSize));
            any = true;
            if (nl == std::string::npos) break;
            width = std::max(width, lineWidth);
            height += lineHeight;
            lineWidth = 0;
            lineHeight = static_cast<float>(r.fontSize);
            start = nl + 1;
        }
    }
    // The last line has no newline to close it. Empty text has no runs and stays 0 × 0.
    if (any) {
        width = std::max(width, lineWidth);
        height += lineHeight;
    }
    return {width, height};
}

float Text::preferredWidth() const { return Measure(0).x; }
// Passes the current width to the measuring function, so a function that wraps needs the width to
// be set before the height is asked for.
float Text::preferredHeight() const {
    RectTransform* r = rectTransform();
    return Measure(r ? r->rect().width : 0).y;
}

// ---------------------------------------------------------------- masks

void Mask::OnEnable() { MarkDirty(); }
void Mask::OnDisable() { MarkDirty(); }
void RectMask2D::OnEnable() { MarkDirty(); }
void RectMask2D::OnDisable() { MarkDirty(); }

// Starts at the parent, so a mask on go itself does not clip go. worldRect is left untouched when
// the result is false.
bool GetClipRect(const GameObject* go, Rect& worldRect) {
    bool any = false;
    Rect clip;
    for (const Transform* t = go ? go->transform()->parent() : nullptr; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        bool masks = false;
        for (auto* m : g->GetComponents<Mask>()) masks = masks || m->enabled();
        for (auto* m : g->GetComponents<RectMask2D>()) masks = masks || m->enabled();
        if (!masks) continue;
        auto* r = g->GetComponent<RectTransform>();
        if (!r) continue;
        auto c = r->GetWorldCorners();
        // Takes the axis-aligned bounds of the corners, so a rotated mask clips to a larger box: a
        // 100 × 100 square turned by 45 degrees gives about 141 × 141.
        Vector2 mn(c[0]), mx(c[0]);
        for (auto& p : c) {
            mn = glm::min(mn, Vector2(p));
            mx = glm::max(mx, Vector2(p));
        }
        Rect box = Rect::MinMax(mn, mx);
        clip = any ? clip.Intersect(box) : box;
        any = true;
    }
    if (any) worldRect = clip;
    return any;
}

}  // namespace engine
