/*
 * Flattens the live canvases into a list of UiCommands. BuildUiDrawList picks and sorts the
 * canvases, then a single Builder walks each tree depth first, emitting an element's graphics
 * before its children. DrawCanvas sets the camera that ToScreen projects through, so it has to run
 * before Visit. The clip stack mirrors the PushClip and PopClip commands and also serves to drop
 * elements outside the current clip.
 */
#include "engine/render/UiDrawBuilder.h"

#include "engine/platform/Camera.h"
#include "engine/render/SpriteFiles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::render {

Color PlaceholderColor(const std::string& name) {
    // FNV-1a of the name picks a hue; saturation and value stay mid so labels read.
    std::uint32_t h = 2166136261u;
    // Unsigned arithmetic wraps by definition, and reading bytes as unsigned char keeps those
    // above 127 from sign-extending, so a name hashes the same whether plain char is signed or
    // not.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Hue in sixths of the colour wheel, from 0 up to but not including 6; the whole part picks
    // the case below. A remainder of 90 gives 1.5, so case 1 with x = c / 2, and the colour comes
    // out near (0.54, 0.75, 0.34).
    float hue = static_cast<float>(h % 360u) / 60.0f;
    float s = 0.55f, v = 0.75f;
    float c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return Color(r + m, g + m, b + m, 1);
}

std::string PlaceholderLabel(const std::string& name) {
    std::string caps, initials;
    bool wordStart = true;
    for (char ch : name) {
        // The cctype functions are undefined for negative values, which a plain char may hold.
        auto u = static_cast<unsigned char>(ch);
        if (std::isupper(u) || std::isdigit(u)) caps += ch;
        if (std::isalnum(u)) {
            if (wordStart) initials += static_cast<char>(std::toupper(u));
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    // Digits count as capitals, so "Level12Map" collects "L12M" and is cut to "L12". With fewer
    // than two, the word initials serve: "gold_coin" gives "GC".
    std::string label = caps.size() >= 2 ? caps : initials;
    // A name without letters or digits falls back to its first character. Only an empty name gets
    // an empty label.
    if (label.empty() && !name.empty()) label = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    return label.substr(0, 3);
}

namespace {

struct Box {
    Vector2 min, max;
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool Overlaps(const Box& o) const { return max.x > o.min.x && min.x < o.max.x && max.y > o.min.y && min.y < o.max.y; }
    Box Intersect(const Box& o) const {
        Box b{glm::max(min, o.min), glm::min(max, o.max)};
        // Boxes that lie apart would come out inverted: 0..10 with 20..30 gives min 20, max 10.
        // Raising max to min makes it an empty box at 20.
        b.max = glm::max(b.max, b.min);
        return b;
    }
};

class Builder {
public:
    explicit Builder(UiDrawList& out) : out_(out), height_(static_cast<float>(out.height)) {
        // The whole screen is the bottom clip. Visit pops only what it pushed, so clips_.back() is
        // valid throughout.
        clips_.push_back({Vector2(0), Vector2(static_cast<float>(out.width), height_)});
    }

    void DrawCanvas(Canvas* canvas) {
        canvas_ = canvas;
        // A null camera_ tells ToScreen to take world positions as screen pixels. It is reset here
        // because the Builder is reused from canvas to canvas.
        camera_ = nullptr;
        if (!canvas->isScreenSpace()) {
            camera_ = canvas->worldCamera.get();
            if (!camera_) camera_ = Camera::main();
            if (!camera_) return;  // a world canvas needs a camera to be seen
        }
        Visit(canvas->gameObject(), true);
    }

private:
    // Screen box (y down) of local-space points on the transform.
    Box ToScreen(const Transform* t, const std::array<Vector3, 4>& local) const {
        glm::mat4 m = t->localToWorldMatrix();
        // Starts inverted so the first corner sets both ends. The result is the upright bounding
        // box, so a rotated element yields a box larger than itself.
        Vector2 mn(1e30f), mx(-1e30f);
        for (auto& p : local) {
            Vector3 w = Vector3(m * glm::vec4(p, 1));
            Vector2 s;
            if (camera_) {
                Vector3 sp = camera_->WorldToScreenPoint(w);
                // One corner at or behind the camera drops the whole element, since its projection
                // would be meaningless. The empty box then fails Visible().
                if (sp.z <= 0) return Box{Vector2(0), Vector2(0)};
                s = Vector2(sp.x, height_ - sp.y);
            } else {
                s = Vector2(w.x, height_ - w.y);
            }
            mn = glm::min(mn, s);
            mx = glm::max(mx, s);
        }
        return {mn, mx};
    }
    static std::array<Vector3, 4> Corners(const Rect& r) {
        return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
                Vector3(r.xMax(), r.yMin(), 0)};
    }

    void Visit(GameObject* go, bool isCanvasRoot) {
        if (!go->activeInHierarchy()) return;
        if (!isCanvasRoot) {
            // A nested canvas that sorts by itself is drawn in its own turn.
            if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->sortsSeparately()) return;
        }
        RectTransform* rt = go->GetComponent<RectTransform>();
        bool clips = false;
        bool showGraphic = true;
        // A mask clips its children even when its own graphic is hidden.
        if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) {
            clips = true;
            showGraphic = m->showMaskGraphic;
        }
        if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) clips = true;

        // Emitted before the clip is pushed, so a mask's own graphic is bounded only by the clips
        // above it.
        if (rt && showGraphic)
            for (auto* g : go->GetComponents<Graphic>())
                if (g->enabled()) Emit(*g, *rt);

        if (clips && rt) {
            // Intersected with the enclosing clip, so the top of the stack already accounts for
            // the outer masks.
            Box clip = ToScreen(go->transform(), Corners(rt->rect())).Intersect(clips_.back());
            clips_.push_back(clip);
            UiCommand push;
            push.type = UiCommandType::PushClip;
            push.min = clip.min;
            push.max = clip.max;
            out_.commands.push_back(push);
        }
        for (auto* ch : go->transform()->children()) Visit(ch->gameObject(), false);
        // The same condition as for the push, with no return in between, so pushes and pops stay
        // paired.
        if (clips && rt) {
            clips_.pop_back();
            UiCommand pop;
            pop.type = UiCommandType::PopClip;
            out_.commands.push_back(pop);
        }
    }

    void Emit(const Graphic& g, RectTransform& rt) {
        Color color = g.drawnColor();
        if (color.a <= 0.0f) return;
        const Transform* t = g.transform();
        UiCommand c;
        c.color = color;
        Box box;
        if (auto* img = dynamic_cast<const Image*>(&g)) {
            box = ToScreen(t, Corners(img->GetDrawingRect()));
            if (!Visible(box)) return;
            if (img->sprite.empty()) {
                c.type = UiCommandType::Rect;
            } else if (SpriteFiles::Exists(img->sprite)) {
                c.type = UiCommandType::Image;
                c.sprite = img->sprite;
            } else {
                c.type = UiCommandType::Placeholder;
                c.sprite = img->sprite;
                c.label = PlaceholderLabel(img->sprite);
                // Multiplying by the drawn colour keeps the element's tint and fade on the
                // placeholder.
                c.color = PlaceholderColor(img->sprite) * color;
            }
            if (img->type == Image::Type::Filled) {
                c.fillAmount = img->fillAmount();
                c.fillOrigin = img->fillOrigin;
                c.fillClockwise = img->fillClockwise;
                switch (img->fillMethod) {
                    case Image::FillMethod::Horizontal: c.fill = UiFill::Horizontal; break;
                    case Image::FillMethod::Vertical: c.fill = UiFill::Vertical; break;
                    default: c.fill = UiFill::Radial; break;
                }
                // An unfilled image shows nothing, so no command is added.
                if (c.fillAmount <= 0.0f) return;
            }
        } else if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
            box = ToScreen(t, Corners(rt.rect()));
            if (!Visible(box)) return;
            if (raw->texture.empty()) {
                c.type = UiCommandType::Rect;
            } else if (SpriteFiles::Exists(raw->texture)) {
                c.type = UiCommandType::Image;
                c.sprite = raw->texture;
                const Rect& uv = raw->uvRect;
                // uvRect measures v upwards and the command downwards, so the ends swap: y = 0
                // with height 0.25 becomes v 0.75 to 1.
                c.uv = Vector4(uv.x, 1.0f - uv.yMax(), uv.xMax(), 1.0f - uv.y);
            } else {
                c.type = UiCommandType::Placeholder;
                c.sprite = raw->texture;
                c.label = PlaceholderLabel(raw->texture);
                c.color = PlaceholderColor(raw->texture) * color;
            }
        } else if (auto* text = dynamic_cast<const Text*>(&g)) {
            Rect r = rt.rect();
            box = ToScreen(t, Corners(r));
            if (!Visible(box)) return;
            c.type = UiCommandType::Text;
            // Canvas units to pixels, from how tall the element came out on screen.
            float scale = r.height > 0 ? (box.max.y - box.min.y) / r.height : std::abs(t->lossyScale().y);
            // Each run has its own colour, so it is multiplied by the tint and group alpha here;
            // the renderer gets finished run colours.
            Color tintAlpha = g.tint;
            tintAlpha.a *= CanvasGroup::EffectiveFor(g.gameObject()).alpha;
            for (auto& run : text->runs()) {
                if (run.text.empty()) continue;
                c.runs.push_back({run.text, run.color * tintAlpha, static_cast<float>(run.fontSize) * scale});
            }
            if (c.runs.empty()) return;
            // The alignment value counts row by row through a three by three grid: 5 gives 5 % 3 =
            // 2, Right, and 5 / 3 = 1, Middle.
            int a = static_cast<int>(text->alignment);
            c.align = static_cast<UiAlign>(a % 3);
            c.valign = static_cast<UiVAlign>(a / 3);
        } else {
            // Other kinds of Graphic add no command.
            return;
        }
        c.min = box.min;
        c.max = box.max;
        out_.commands.push_back(std::move(c));
    }

    // Outside the current clip there is nothing to draw (long scroll lists).
    bool Visible(const Box& b) const { return !b.Empty() && b.Overlaps(clips_.back()); }

    UiDrawList& out_;
    float height_;
    Canvas* canvas_ = nullptr;
    Camera* camera_ = nullptr;
    std::vector<Box> clips_;
};

// Lower ranks are drawn first, so overlays end up on top of camera and world canvases.
int ModeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

}  // namespace

UiDrawList BuildUiDrawList() {
    UiDrawList out;
    // The size must be set before the Builder is made, as its constructor reads it for the bottom
    // clip and the y flip.
    out.width = Screen::width();
    out.height = Screen::height();
    std::vector<Canvas*> canvases;
    // Canvases that do not sort separately are left out here, since Visit reaches them through
    // their parent's tree.
    for (auto* c : Canvas::AllCanvases())
        if (c->isActiveAndEnabled() && !c->destroyPending() && c->sortsSeparately()) canvases.push_back(c);
    // Nested canvases take their root's mode.
    auto rank = [](Canvas* c) {
        Canvas* root = c->rootCanvas();
        return ModeRank((root ? root : c)->renderMode());
    };
    // Mode outranks sortingOrder, so a world canvas with order 100 still comes before an overlay
    // with order 0. Ties keep the order of AllCanvases().
    std::stable_sort(canvases.begin(), canvases.end(), [&](Canvas* a, Canvas* b) {
        int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        return a->sortingOrder < b->sortingOrder;
    });
    Builder b(out);
    for (auto* c : canvases) b.DrawCanvas(c);
    return out;
}

}  // namespace engine::render
