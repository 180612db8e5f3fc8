/*
 * Keeps the enabled canvases and groups in lists held by one shared UI state and turns them into
 * layout passes that size each root canvas from the screen before its tree is laid out. Setters
 * and enable callbacks only mark the layout dirty; the work runs later, in the render-phase hook,
 * on a forced update, or when UpdateCanvasesIfDirty finds a change. The scaler supplies the factor
 * a root is sized with. Group code folds alpha and flags up the ancestor chain and counts changes,
 * so that answers can be cached.
 */
#include "engine/ui/Canvas.h"

#include "engine/FramePhases.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/detail/HandlesCut.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/detail/UIState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace ui_detail {
UIState& State() { return Global<UIState>(); }

void EnsureFrameHook() {
    auto& s = State();
    if (s.frameHook) return;
    // Before the platform draws (order 100), so it draws this frame's layout.
    s.frameHook = FramePhases::Register(FramePhase::Render, 0, [] { UpdateCanvases(true); });
}

void UpdateCanvases(bool skipOutOfSight) {
    auto& s = State();
    // A call made from inside layout returns at once, so code that runs during a pass cannot start
    // another one.
    if (s.inLayout) return;
    s.inLayout = true;
    // The loop runs over a copied list, so canvases enabled or disabled during layout do not
    // disturb it.
    for (Canvas* c : Canvas::AllCanvases()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->DriveRoot();
        RunLayout(c->gameObject(), skipOutOfSight);
    }
    s.inLayout = false;
    // Cleared after the loop, because DriveRoot may itself mark the layout dirty and this pass has
    // already used those changes.
    s.layoutDirty = false;
    s.screenVersion = Screen::version();
}
}  // namespace ui_detail

using ui_detail::MarkDirty;
using ui_detail::State;

// ---------------------------------------------------------------- Canvas

void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    MarkDirty();
}

void Canvas::setScaleFactor(float f) {
    scaleFactor_ = f;
    MarkDirty();
}

// Starts at the parent, so the canvas's own enabled state plays no part. A disabled canvas above
// does not count, and its nested canvas becomes a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() { return RootCanvasOf(gameObject()); }

Canvas* Canvas::RootCanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        // Keeps overwriting the result on the way up, so the topmost enabled canvas wins; CanvasOf
        // stops at the first one instead.
        if (c && c->enabled()) found = c;
    }
    return found;
}

Canvas* Canvas::CanvasOf(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    for (auto& r : State().canvases)
        if (Canvas* c = r.get()) out.push_back(c);
    return out;
}

void Canvas::Awake() { ui_detail::EnsureFrameHook(); }

void Canvas::OnEnable() {
    auto& list = State().canvases;
    // Erasing before appending prevents duplicates and puts a re-enabled canvas last, which hit
    // testing uses to break ties.
    std::erase_if(list, [&](const Ref<Canvas>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
    MarkDirty();
}

void Canvas::OnDisable() {
    std::erase_if(State().canvases, [&](const Ref<Canvas>& r) { return !r || r.get() == this; });
    MarkDirty();
}

void Canvas::DriveRoot() {
    if (!isScreenSpace() || !isRootCanvas()) return;
    auto* scaler = GetComponent<CanvasScaler>();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (scaler && scaler->enabled()) {
        float f = scaler->ComputeScaleFactor(screen);
        // Setting the factor marks the layout dirty, so writing an equal value would make every
        // UpdateCanvasesIfDirty call run a full pass.
        if (f != scaleFactor_) setScaleFactor(f);
    }
    float s = scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    RectTransform* rt = RectOf(this);
    // For a 1920x1080 screen and a factor of 1.5 the size is 1280x720 and the centre (960, 540).
    // The right edge is then 960 + 640 * 1.5 = 1920, a pixel position.
    Vector2 size = screen / s;
    if (rt->anchorMin() != Vector2(0, 0) || rt->anchorMax() != Vector2(0, 0)) rt->setAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->setPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->setSizeDelta(size);
    if (rt->anchoredPosition() != screen * 0.5f) rt->setAnchoredPosition(screen * 0.5f);
    Vector3 scale(s, s, 1);
    if (transform()->localScale() != scale) {
        transform()->setLocalScale(scale);
        MarkDirty();
    }
}

void Canvas::ForceUpdateCanvases() { ui_detail::UpdateCanvases(false); }

void Canvas::UpdateCanvasesIfDirty() {
    auto& s = State();
    if (s.inLayout) return;
    // Roots are driven before the dirty test: scaler fields are public and mark nothing when
    // edited, so a new factor shows up only here.
    for (Canvas* c : AllCanvases())
        if (c->isActiveAndEnabled()) c->DriveRoot();
    if (s.layoutDirty || s.screenVersion != Screen::version()) ForceUpdateCanvases();
}

// ---------------------------------------------------------------- CanvasScaler

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float logW = std::log2(screen.x / referenceResolution.x);
            float logH = std::log2(screen.y / referenceResolution.y);
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms lets opposite ratios cancel: 1600x300 against 800x600 gives logs
            // 1 and -1, so a match of 0.5 yields a factor of 1, where a plain average would give
            // 1.25.
            return std::pow(2.0f, logW + (logH - logW) * t);
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio leaves the canvas at least as large as the reference on both axes:
            // 1600x900 against 800x600 gives 1.5, a canvas about 1067x600.
            return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas within the reference: the same screen gives 2, a
            // canvas of 800x450.
            return std::max(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    return 1;
}

// ---------------------------------------------------------------- CanvasGroup

namespace {
struct GroupFlagsState {
    std::uint64_t version = 0;
    // Whether an enabled group ignores its parents, as of `version`.
    bool anyIgnoresKnown = false;
    bool anyIgnores = false;
    std::uint64_t anyIgnoresVersion = 0;
};
std::uint64_t& GroupFlagsVersion() { return Global<GroupFlagsState>().version; }
}  // namespace

void CanvasGroup::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    ++GroupFlagsVersion();
}
void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    ++GroupFlagsVersion();
}
void CanvasGroup::OnEnabledChanged() { ++GroupFlagsVersion(); }

// Each part only grows, so the sum moves whenever one of them does.
std::uint64_t CanvasGroup::InteractableVersion() {
    return GroupFlagsVersion() + detail::ReceiversEpoch(detail::InterfaceKey<CanvasGroup>()) + detail::HierarchyEpoch();
}

void CanvasGroup::OnEnable() {
    auto& list = State().groups;
    std::erase_if(list, [&](const Ref<CanvasGroup>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
    // Changing the list does not bump the version here, so the cached answer is dropped by hand.
    Global<GroupFlagsState>().anyIgnoresKnown = false;
}

void CanvasGroup::OnDisable() {
    std::erase_if(State().groups, [&](const Ref<CanvasGroup>& r) { return !r || r.get() == this; });
    Global<GroupFlagsState>().anyIgnoresKnown = false;
}

// Asked by every layout pass; the list only changes through the callbacks above, a flag
// through the setters, and an entry stops answering only when its group dies.
bool CanvasGroup::AnyIgnoresParents() {
    auto& st = Global<GroupFlagsState>();
    const std::uint64_t version = st.version + HandlesCutEpoch();
    if (st.anyIgnoresKnown && st.anyIgnoresVersion == version) return st.anyIgnores;
    const auto& list = State().groups;
    st.anyIgnores = std::any_of(list.begin(), list.end(), [](const Ref<CanvasGroup>& r) {
        const CanvasGroup* g = r.get();
        return g && g->ignoreParentGroups();
    });
    st.anyIgnoresVersion = version;
    st.anyIgnoresKnown = true;
    return st.anyIgnores;
}

CanvasGroup::Effective CanvasGroup::EffectiveFor(const GameObject* go) {
    Effective e;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->Receivers<CanvasGroup>()) {
            if (!g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable();
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Only sets a flag, so the other groups on this same object still count before the
            // walk ends.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
