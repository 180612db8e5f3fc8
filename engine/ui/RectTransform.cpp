/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a Transform
 * position, and maps screen points onto that rectangle. Reads go through Resolve, which works from
 * the parent's rectangle and keeps its result until the shape or hierarchy counter moves. Setters
 * go through Edit, which takes in outside moves of the Transform, applies the change, signals a
 * new shape, writes the position and then decides whether layout must run. Sync and ApplyPosition
 * share written_, the last position exchanged with the Transform, to tell outside moves from their
 * own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/platform/Screen.h"
#include "engine/ui/detail/UIState.h"

#include <cmath>

namespace engine {

using ui_detail::MarkDirty;

RectTransform* ui_detail::RectOn(const GameObject* go) {
    if (!go) return nullptr;
    const auto& rects = go->Receivers<RectTransform>();
    return rects.empty() ? go->GetComponent<RectTransform>() : rects.front();
}

RectTransform::RectTransform() { ui_detail::ShapesChanged(); }
// A child's parent rectangle may be this one until it is gone.
RectTransform::~RectTransform() { ui_detail::ShapesChanged(); }
// Cached results hold raw parent pointers, so a rectangle going away has to retire them.
void RectTransform::OnDestroy() { ui_detail::ShapesChanged(); }

// Returns a reference to the cached member, which a later call may overwrite. For a 400x300 parent
// with a centred pivot, a child with anchors (0,0) to (1,1), pivot (0.5,0.5) and size delta
// (-20,-20) gets size 380x280, rect (-190,-140,380,280) and anchor reference (0,0).
const RectTransform::Resolved& RectTransform::Resolve() const {
    const std::uint64_t shapes = ui_detail::State().shapes;
    const std::uint64_t hierarchy = detail::HierarchyEpoch();
    if (resolvedShapes_ == shapes && resolvedHierarchy_ == hierarchy) return resolved_;
    Resolved r;
    // Only the direct parent counts: a parent object without a RectTransform is not skipped in
    // favour of a grandparent.
    if (gameObject())
        if (Transform* p = transform()->parent()) r.parent = ui_detail::RectOn(p->gameObject());
    // Resolves the parent first, so a stale chain is worked out from the top down.
    Rect pr = r.parent ? r.parent->rect() : Rect{};
    r.parentSize = pr.size();
    Vector2 size = r.parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    r.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    r.anchorReference = pr.min() + pr.size() * a;
    resolved_ = r;
    // A rect not yet on an object may get a parent without any change being counted.
    if (gameObject()) {
        resolvedShapes_ = shapes;
        resolvedHierarchy_ = hierarchy;
    }
    return resolved_;
}

RectTransform* RectTransform::parentRect() const { return Resolve().parent; }

Vector2 RectTransform::parentSize() const { return Resolve().parentSize; }

Rect RectTransform::rect() const { return Resolve().rect; }

// Reconciles with the Transform. Later calls add any outside move to anchoredPosition_: with
// written_ at x 10 and the Transform found at 25, it grows by 15.
void RectTransform::Sync() const {
    if (!gameObject()) return;
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    if (!bound_) {
        bound_ = true;
        // A rect added by hand is bound lazily: a place already given to the Transform
        // (objects start at the origin) is kept, not snapped back to the anchors.
        if (lp.x != 0 || lp.y != 0) {
            written_ = {lp.x, lp.y};
            anchoredPosition_ = written_ - AnchorReference();
            return;
        }
        written_ = AnchorReference() + anchoredPosition_;
        t->setLocalPosition({written_.x, written_.y, lp.z});
        return;
    }
    if (lp.x != written_.x || lp.y != written_.y) {
        anchoredPosition_ += Vector2(lp.x, lp.y) - written_;
        written_ = {lp.x, lp.y};
    }
}

void RectTransform::ApplyPosition() {
    if (!gameObject()) return;
    // Takes in an outside move first; otherwise the write below would overwrite it.
    Sync();
    Vector2 w = AnchorReference() + anchoredPosition_;
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    // Writing the same place would still mark the whole subtree's world poses stale.
    if (lp.x != w.x || lp.y != w.y) t->setLocalPosition({w.x, w.y, lp.z});
    written_ = w;
}

template <class F>
void RectTransform::Edit(F&& edit) {
    // Must come before the snapshot, so that an earlier outside move is not counted as part of
    // this edit.
    Sync();
    const Vector2 mn = anchorMin_, mx = anchorMax_, pv = pivot_, sd = sizeDelta_, ap = anchoredPosition_;
    edit();
    const bool shape = mn != anchorMin_ || mx != anchorMax_ || pv != pivot_ || sd != sizeDelta_;
    // Has to precede ApplyPosition, which would otherwise place the pivot from the cached anchor
    // reference.
    if (shape) ui_detail::ShapesChanged();
    ApplyPosition();
    // Nothing in the layout reads positions: a move matters only to a group that places it.
    // A new shape of a leaf matters only to its own controllers or such a group.
    const bool moved = ap != anchoredPosition_;
    if (!shape && !moved) return;
    // A detached rectangle marks the layout dirty on any real change, since there is no parent or
    // child to narrow the decision by.
    if (!gameObject() || ui_detail::ParentArranges(gameObject())) {
        MarkDirty();
        return;
    }
    if (shape && (transform()->childCount() > 0 || !gameObject()->Receivers<ILayoutController>().empty())) MarkDirty();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vector2 v) {
    Edit([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vector2 v) {
    Edit([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vector2 mn, Vector2 mx) {
    Edit([&] {
        anchorMin_ = mn;
        anchorMax_ = mx;
    });
}
void RectTransform::setPivot(Vector2 v) {
    Edit([&] { pivot_ = v; });
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    Edit([&] { anchoredPosition_ = v; });
}
void RectTransform::setSizeDelta(Vector2 v) {
    Edit([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

// Moves the lower left corner and keeps the upper right one. With pivot 0.5, size 100 and position
// 0, changing the minimum from -50 to -30 gives size 80 and position 10, so the maximum stays at
// 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Edit([&] {
        Vector2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (Vector2(1, 1) - pivot_);
    });
}
// The mirror case: the size grows by the offset and the pivot moves by its own fraction of it,
// which leaves offsetMin unchanged.
void RectTransform::setOffsetMax(Vector2 v) {
    Edit([&] {
        Vector2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_));
        sizeDelta_ += offset;
        anchoredPosition_ += offset * pivot_;
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    if (!gameObject()) return c;
    // Binds or reconciles this rectangle before its matrix is read; ancestors are not synced here.
    Sync();
    glm::mat4 m = transform()->localToWorldMatrix();
    for (auto& p : c) p = Vector3(m * glm::vec4(p, 1));
    return c;
}

// Gives the axis-aligned bounds, so a 100x100 square turned by 45 degrees reports about 141x141.
// Without a root canvas the bounds stay in world space.
Rect RectTransform::canvasRect() const {
    auto c = GetWorldCorners();
    Canvas* root = gameObject() ? Canvas::RootCanvasOf(gameObject()) : nullptr;
    if (root) {
        glm::mat4 inv = root->transform()->worldToLocalMatrix();
        for (auto& p : c) p = Vector3(inv * glm::vec4(p, 1));
    }
    Vector2 mn(c[0]), mx(c[0]);
    for (auto& p : c) {
        mn = glm::min(mn, Vector2(p));
        mx = glm::max(mx, Vector2(p));
    }
    return Rect::MinMax(mn, mx);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    // Subtracts the anchored span: for size 300 in a parent 400 wide with anchors 0.25 and 0.75,
    // the delta is 300 - 200 = 100.
    Edit([&] { sizeDelta_[i] = size - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = (edge == Edge::Top || edge == Edge::Right);
    float anchor = end ? 1.0f : 0.0f;
    // Both anchors meet on the chosen edge, so the parent's size no longer stretches this axis;
    // the other axis is untouched. For Top with inset 10, size 40 and pivot 0.5, the position is
    // -10 - 20 = -30, which puts the top edge 10 below the parent's.
    Edit([&] {
        anchorMin_[axis] = anchor;
        anchorMax_[axis] = anchor;
        sizeDelta_[axis] = size;
        anchoredPosition_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    });
}

void RectTransform::SetAnchorsToSafeArea() {
    Rect safe = Screen::safeArea();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (screen.x <= 0 || screen.y <= 0) return;
    // Size delta and position are kept, so the rectangle matches the safe area only when both are
    // zero. A safe span of 50 to 950 on a screen 1000 wide gives anchors 0.05 and 0.95.
    setAnchors(safe.min() / screen, safe.max() / screen);
}

void RectTransform::OnEnable() { MarkDirty(); }
void RectTransform::OnDisable() { MarkDirty(); }

namespace {
// Returns false only for a world-space canvas with neither its own camera nor a main one; origin
// and dir are then left unset. A rectangle without a root canvas is treated as screen space.
bool ScreenRay(const RectTransform* rect, Vector2 screen, Vector3& origin, Vector3& dir, bool& screenSpace) {
    Canvas* root = Canvas::RootCanvasOf(rect->gameObject());
    screenSpace = !root || root->isScreenSpace();
    if (screenSpace) {
        origin = Vector3(screen, -100);
        dir = Vector3(0, 0, 1);
        return true;
    }
    Camera* cam = root->worldCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(Vector3(screen, 0));
    origin = ray.origin;
    dir = ray.direction;
    return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local) {
    if (!rect || !rect->gameObject()) return false;
    Vector3 origin, dir;
    bool screenSpace = true;
    if (!ScreenRay(rect, screen, origin, dir, screenSpace)) return false;
    glm::mat4 inv = rect->transform()->worldToLocalMatrix();
    // The point takes w = 1 and the direction w = 0, so translation affects only the origin. In
    // local space the rectangle's plane is z = 0.
    Vector3 o(inv * glm::vec4(origin, 1));
    Vector3 d(inv * glm::vec4(dir, 0));
    // The ray runs along the plane, and the division below would blow up.
    if (std::abs(d.z) < 1e-12f) return false;
    float t = -o.z / d.z;
    // Hits behind a camera are rejected; in screen space the ray's start depth is arbitrary, so a
    // negative t still counts.
    if (!screenSpace && t < 0) return false;
    local = Vector2(o + d * t);
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, Vector3& world) {
    Vector2 local(0, 0);
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    world = rect->transform()->TransformPoint(Vector3(local, 0));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
    Vector2 local(0, 0);
    // The containment test relies on both sides using local space with the pivot as origin.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

// Null gives null, and so does a component without an object through the overload below.
RectTransform* RectOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<RectTransform>()) return r;
    auto* r = go->AddComponent<RectTransform>();
    r->anchoredPosition();  // binds now, so a later move of the Transform is kept
    return r;
}
RectTransform* RectOf(const Component* c) { return c ? RectOf(c->gameObject()) : nullptr; }

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->anchoredPosition();  // binds now, see RectOf
    return go;
}

}  // namespace engine
