/*
 * Turns pointer positions into handler calls on UI objects. A down, move or up stores the position
 * in that pointer's data, casts a ray to find the front graphic, then updates hover, press, drag
 * and click state and runs the matching handlers. Hit testing first brings the layout up to date,
 * then walks each sorting canvas's tree from the top, carrying transforms, sizes and blocking down
 * with it. Pointer data lasts between calls, so a release acts on the targets its press recorded.
 * Handlers run in the middle of these steps, so the order in which fields are written matters.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIState.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace ui_detail {
// Returns a separate list, so a caller can run handlers that add components without disturbing its
// own loop. A null object gives an empty list.
std::vector<Component*> LiveComponentsOf(GameObject* go) {
    std::vector<Component*> out;
    if (!go) return out;
    for (auto& c : go->components())
        if (!c->destroyPending() && c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}
void ReportHandlerError(const std::exception& e) { Log::Exception(e); }
}  // namespace ui_detail

namespace {

constexpr double kMultiClickInterval = 0.3;

// Builds translation * rotation * scale, so a point is scaled first and moved last.
glm::mat4 LocalMatrix(const Transform* t) {
    glm::mat4 m = glm::translate(glm::mat4(1), t->localPosition());
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}

// Holds the sort keys that are not part of the public result; RaycastAll drops them once the hits
// are ordered.
struct Hit {
    RaycastResult result;
    int rank = 0;        // overlays above everything else
    int rootIndex = 0;   // which sorting root; later-enabled canvases on top at a tie
    bool screenSpace = true;
};

// What a component is to hit testing, found once per component (dynamic casts are
// the expensive part of a walk over a large tree).
enum KindBits : std::uint8_t {
    kGraphic = 1,
    kGroup = 2,
    kMask = 4,
    kOverrideCanvas = 8,  // a canvas; whether it overrides sorting is read each time
    kRect = 16,
};

std::uint8_t KindOf(Component* c) {
    auto& cache = ui_detail::State().hitKinds;
    auto it = cache.find(c->instanceId());
    if (it != cache.end()) return it->second;
    // Only the type is cached, since it cannot change during a component's life. Enabled state and
    // flags are read again on each walk.
    std::uint8_t k = 0;
    if (dynamic_cast<Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<CanvasGroup*>(c)) k |= kGroup;
    if (dynamic_cast<Mask*>(c) || dynamic_cast<RectMask2D*>(c)) k |= kMask;
    if (dynamic_cast<Canvas*>(c)) k |= kOverrideCanvas;
    if (dynamic_cast<RectTransform*>(c)) k |= kRect;
    // A cache, not a registry: entries of destroyed components are simply dropped now and then.
    if (cache.size() > 65536) cache.clear();
    cache.emplace(c->instanceId(), k);
    return k;
}

// A world transform: scale and offset while no rotation is involved (the common case
// and a fast one), else a full matrix.
struct Xf {
    // While this is true only scale and offset are valid; once false, only m is. Matrix() hides
    // the difference.
    bool axisAligned = true;
    Vector3 scale{1, 1, 1};
    Vector3 offset{0, 0, 0};
    glm::mat4 m{1};

    glm::mat4 Matrix() const {
        return axisAligned ? glm::scale(glm::translate(glm::mat4(1), offset), scale) : m;
    }
    Xf Child(const Transform* t) const {
        Xf x;
        Quaternion q = t->localRotation();
        // The exact comparison is enough: a rotation that is merely close to identity takes the
        // matrix path, which is slower but gives the right result. One rotated object puts its
        // whole subtree on that path.
        if (axisAligned && q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0) {
            x.scale = scale * t->localScale();
            // A parent at offset 100 with scale 2 and a child at 10 with scale 3 give the child
            // offset 120 and scale 6.
            x.offset = offset + scale * t->localPosition();
            return x;
        }
        x.axisAligned = false;
        x.m = Matrix() * LocalMatrix(t);
        return x;
    }
};

// Carries one ray through the tree of one sorting canvas. The depth counter runs across the whole
// walk, and hits from all canvases go to the same list.
struct Caster {
    Vector3 origin;
    Vector3 dir;
    bool screenSpace;
    Vector2 screen;
    Canvas* sortRoot;
    int rank;
    int rootIndex;
    int depth = 0;
    std::vector<Hit>* out;

    // Where the ray meets the element's plane, in its local space; false when it misses.
    bool Local(const Xf& x, Vector2& local, float& t) const {
        if (x.axisAligned) {
            // A flat scale or a ray parallel to the plane has no usable intersection and would
            // divide by zero below.
            if (x.scale.x == 0 || x.scale.y == 0 || std::abs(dir.z) < 1e-12f) return false;
            t = (x.offset.z - origin.z) / dir.z;
            // Only a camera ray has a real "behind". A screen-space ray starts at a fixed z, and
            // elements on either side of it can be hit.
            if (!screenSpace && t < 0) return false;
            Vector3 p = origin + dir * t;
            local = (Vector2(p) - Vector2(x.offset)) / Vector2(x.scale);
            return true;
        }
        // Scaled flat (or to nothing) cannot be hit.
        if (std::abs(glm::determinant(x.m)) < 1e-20f) return false;
        glm::mat4 inv = glm::inverse(x.m);
        // Moves the ray into local space, where the element lies in the plane z = 0. The w of 1
        // applies translation to the origin, the 0 keeps it off the direction, and t stays the
        // same as along the world ray.
        Vector3 o(inv * glm::vec4(origin, 1));
        Vector3 d(inv * glm::vec4(dir, 0));
        if (std::abs(d.z) < 1e-12f) return false;
        t = -o.z / d.z;
        if (!screenSpace && t < 0) return false;
        local = Vector2(o + d * t);
        return true;
    }
    // Graphics turned away from the viewer are not hit.
    bool Facing(const Xf& x) const { return x.axisAligned ? dir.z * x.scale.z > 0 || x.scale.z == 0 : glm::dot(dir, Vector3(x.m[2])) > 0; }

    // Goes depth first, parents before children and siblings in order, so what is visited later
    // gets a higher depth. The isRoot flag keeps the canvas that started the walk from being
    // skipped as a separate root.
    void Walk(GameObject* go, const Xf& parent, Vector2 parentSize, bool blocked, bool isRoot) {
        // Checking the object's own flag is enough, because the starting canvas was active and an
        // inactive parent ends the walk above its children.
        if (!go->activeSelf() || go->destroyPending()) return;
        RectTransform* rt = nullptr;
        bool masked = false;
        // A first pass over the components, because a mask or group may come after the graphic it
        // affects.
        for (auto& c : go->components()) {
            if (c->destroyPending()) continue;
            std::uint8_t k = KindOf(c.get());
            if (k & kRect) rt = static_cast<RectTransform*>(c.get());
            if (!c->enabled()) continue;
            if ((k & kOverrideCanvas) && !isRoot && static_cast<Canvas*>(c.get())->overrideSorting)
                return;  // hit as a root of its own
            if (k & kGroup) {
                auto* g = static_cast<CanvasGroup*>(c.get());
                // blocked means that graphics here cannot be hit, the opposite sense of
                // blocksRaycasts. A group that ignores its parents replaces the inherited value;
                // otherwise one group letting pointers through is enough to set it.
                blocked = g->ignoreParentGroups() ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
            }
            if (k & kMask) masked = true;
        }
        Xf x = parent.Child(go->transform());
        Vector2 size(0, 0);
        Rect rect;
        if (rt) {
            // Anchors take a share of the parent and sizeDelta adds to it: a parent 400 wide,
            // anchors at 0.25 and 0.75 and a delta of 20 give 220. With the pivot at 0.5 the rect
            // then runs from -110 to 110.
            size = parentSize * (rt->anchorMax() - rt->anchorMin()) + rt->sizeDelta();
            rect = Rect(-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y);
        }
        Vector2 local(0, 0);
        float t = 0;
        bool onPlane = false, planeDone = false;
        // Intersects at most once per object and only when asked, since objects without a mask or
        // a hittable graphic never need it.
        auto point = [&]() {
            if (!planeDone) {
                onPlane = Local(x, local, t);
                planeDone = true;
            }
            return onPlane;
        };
        if (masked && (!point() || !rect.Contains(local))) return;  // clipped with everything below

        for (auto& c : go->components()) {
            if (c->destroyPending() || !c->enabled() || !(KindOf(c.get()) & kGraphic)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            // Counts before the filters below, so the depth reflects the place in the walk even
            // when earlier graphics take no pointers.
            int d = depth++;
            if (!g->raycastTarget || blocked || !rt) continue;
            if (!point() || !rect.Contains(local) || !Facing(x)) continue;
            Hit h;
            h.result.gameObject = go;
            h.result.graphic = g;
            h.result.canvas = sortRoot;
            h.result.screenPosition = screen;
            h.result.worldPosition = x.axisAligned ? x.offset + x.scale * Vector3(local, 0)
                                                   : Vector3(x.m * glm::vec4(local, 0, 1));
            // Screen-space hits share distance 0, so ties between their canvases are settled by
            // enable order.
            h.result.distance = screenSpace ? 0 : glm::length(h.result.worldPosition - origin);
            h.result.sortingOrder = sortRoot->sortingOrder;
            h.result.depth = d;
            h.rank = rank;
            h.rootIndex = rootIndex;
            h.screenSpace = screenSpace;
            out->push_back(std::move(h));
        }
        for (auto* child : go->transform()->children()) Walk(child->gameObject(), x, size, blocked, false);
    }
};

// Finds the deepest common ancestor: the outer loop climbs from a, so the first match is the
// lowest one. It may be a or b itself, and is null when either is null or the trees are separate.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- raycasting

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPos) {
    // The walk reads positions and sizes straight from the transforms, so pending layout changes
    // must be applied first.
    Canvas::UpdateCanvasesIfDirty();
    std::vector<Hit> hits;
    auto canvases = Canvas::AllCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (!c->isActiveAndEnabled() || !c->sortsSeparately() || !c->receivesPointerEvents) continue;
        // A nested canvas that sorts by itself still takes its render mode and camera from the
        // topmost canvas; only the sorting order is its own.
        Canvas* root = c->rootCanvas();
        if (!root) root = c;
        Caster caster;
        caster.screen = screenPos;
        caster.sortRoot = c;
        caster.rootIndex = static_cast<int>(i);
        caster.out = &hits;
        caster.screenSpace = root->isScreenSpace();
        caster.rank = root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        if (caster.screenSpace) {
            // Screen-space world coordinates are pixels, so the ray goes through the pointer
            // position straight along z.
            caster.origin = Vector3(screenPos, -100);
            caster.dir = Vector3(0, 0, 1);
        } else {
            Camera* cam = root->worldCamera.get();
            if (!cam) cam = Camera::main();
            // Without a camera there is no ray, so a world-space canvas cannot be hit.
            if (!cam) continue;
            Ray ray = cam->ScreenPointToRay(Vector3(screenPos, 0));
            caster.origin = ray.origin;
            caster.dir = ray.direction;
        }
        Transform* parent = c->transform()->parent();
        Xf px;
        if (parent) {
            px.axisAligned = false;
            // The parent chain may contain rotations, so a nested start uses the full matrix. A
            // canvas without a parent begins on the fast path.
            px.m = parent->localToWorldMatrix();
        }
        Vector2 parentSize(0, 0);
        if (parent)
            if (auto* pr = parent->gameObject()->GetComponent<RectTransform>()) parentSize = pr->rect().size();
        caster.Walk(c->gameObject(), px, parentSize, false, true);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Rank comes before sorting order: an overlay with order 0 is ahead of a camera canvas
        // with order 10.
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.rootIndex == b.rootIndex) return a.result.depth > b.result.depth;
        if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
        return a.rootIndex > b.rootIndex;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(std::move(h.result));
    return out;
}

RaycastResult EventSystem::Raycast(Vector2 screenPos) {
    auto all = RaycastAll(screenPos);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPos) { return Raycast(screenPos).isValid(); }

// Answers from the hover state stored by the last event without casting a new ray. A pointer that
// has not been seen yet gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && p->pointerEnter;
}

// ---------------------------------------------------------------- the system

EventSystem* EventSystem::current() {
    auto& s = ui_detail::State();
    // A system about to be destroyed is not reused. The fallback searches for an existing one and
    // creates one only if that fails, kept across scene loads.
    if (EventSystem* e = s.eventSystem.get(); e && !e->destroyPending()) return e;
    EventSystem* e = Find::ObjectOfType<EventSystem>();
    if (!e) {
        GameObject* go = GameObject::Create("EventSystem");
        go->DontDestroyOnLoad();
        e = go->AddComponent<EventSystem>();
    }
    s.eventSystem = e;
    return e;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Data(int pointerId) {
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    // The button is fixed when an id is first seen: -2 is right, -3 is middle, and other ids,
    // touches included, count as left.
    if (fresh) {
        it->second.pointerId = pointerId;
        it->second.button = pointerId == -2   ? PointerEventData::InputButton::Right
                            : pointerId == -3 ? PointerEventData::InputButton::Middle
                                              : PointerEventData::InputButton::Left;
    }
    return it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // Written before any handler runs, so a handler that asks for the selection sees the new one.
    selected_ = go;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else; that nested call has then sent its own events,
    // and this object must not be told it is selected.
    if (selected_.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Deselect(GameObject* pressed) {
    GameObject* handler = GetEventHandler<ISelectHandler>(pressed);
    // A press inside the selected object keeps the selection. This only ever clears; selecting the
    // pressed object is left to its handlers.
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
    // The stored target is also empty when its object has died, while surviving ancestors in the
    // hover list still need their exit call.
    if (!newEnter || !e.pointerEnter) {
        // Loops over a copy, because exit handlers receive the event data and could lead to
        // changes in its hover list.
        auto hovered = e.hovered;
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    if (e.pointerEnter.get() == newEnter) return;
    // Shared ancestors get no events: moving from Panel/A/Icon to Panel/B exits Icon and A, enters
    // B and leaves Panel alone.
    GameObject* common = CommonRoot(e.pointerEnter.get(), newEnter);
    if (GameObject* old = e.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            GameObject* g = t->gameObject();
            Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
            std::erase_if(e.hovered, [&](const Ref<GameObject>& r) { return !r || r.get() == g; });
        }
    }
    e.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        if (common && common->transform() == t) break;
        GameObject* g = t->gameObject();
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        e.hovered.emplace_back(g);
    }
}

void EventSystem::PointerDown(Vector2 screenPos, int pointerId) {
    PointerEventData& e = Data(pointerId);
    // A second down without an up first finishes the old press, so its handlers get their up and
    // end-drag calls before the fields are overwritten.
    if (e.pressed) Release(e);
    e.position = screenPos;
    e.delta = {0, 0};
    RaycastResult hit = Raycast(screenPos);
    e.pointerCurrentRaycast = hit;
    GameObject* over = hit.gameObject.get();

    e.eligibleForClick = true;
    e.dragging = false;
    // Reset on each press, so a handler that wants immediate dragging has to clear it again in
    // OnInitializePotentialDrag.
    e.useDragThreshold = true;
    e.pressPosition = screenPos;
    e.pointerPressRaycast = hit;
    e.pressed = true;
    // Must come before the down handlers; otherwise it could clear a selection that one of them
    // has just made.
    Deselect(over);
    if (e.pointerEnter.get() != over) HandleEnterExit(e, over);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    GameObject* click = GetEventHandler<IPointerClickHandler>(over);
    // An object that handles only clicks still becomes the press target.
    if (!pressed) pressed = click;
    double now = Time::unscaledTime();
    if (pressed && pressed == e.pointerPress.get() && now - e.clickTime < kMultiClickInterval)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = over;
    e.pointerClick = click;
    // The drag target is fixed at the press, so the drag stays with it when the pointer moves off.
    e.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (e.pointerDrag)
        Execute<IInitializePotentialDragHandler>(e.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(e);
        });
}

void EventSystem::PointerMove(Vector2 screenPos, int pointerId) {
    PointerEventData& e = Data(pointerId);
    if (pointerId >= 0 && !e.pressed) return;  // a touch exists only while it is down
    e.delta = screenPos - e.position;
    e.position = screenPos;
    RaycastResult hit = Raycast(screenPos);
    e.pointerCurrentRaycast = hit;
    HandleEnterExit(e, hit.gameObject.get());
    if (e.pressed) ProcessDrag(e);
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    if (!e.pointerDrag || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        Vector2 d = e.pressPosition - e.position;
        // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 8) gives
        // 100 against 100 and starts the drag.
        if (!e.useDragThreshold || glm::dot(d, d) >= pixelDragThreshold * pixelDragThreshold) {
            Execute<IBeginDragHandler>(e.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // A drag takes the press away from a different pressed element.
    if (e.pointerPress != e.pointerDrag) {
        Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // Leaving the pressed element for a drag rules out a click. An element that is both press
        // and drag target skips this branch, stays eligible and can still be clicked on release.
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Calls up, click and end-drag handlers in that order. It reads the stored raycast, so PointerUp
// has to refresh that first.
void EventSystem::Release(PointerEventData& e) {
    Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // Compares handlers rather than graphics: pressing a button's label and releasing on its icon
    // still clicks, as both lead to the same button.
    if (e.pointerClick && e.pointerClick.get() == clickHandler && e.eligibleForClick)
        Execute<IPointerClickHandler>(e.pointerClick.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerClick = nullptr;
    if (e.pointerDrag && e.dragging)
        Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after OnEndDrag, so that handler still sees the drag as active.
    e.dragging = false;
    e.pointerDrag = nullptr;
    e.pressed = false;
    // A lifted touch points at nothing, so its hover ends here. Negative ids keep hovering, and
    // PointerUp updates them from the new hit.
    if (e.pointerId >= 0) HandleEnterExit(e, nullptr);
}

void EventSystem::PointerUp(Vector2 screenPos, int pointerId) {
    PointerEventData& e = Data(pointerId);
    e.delta = screenPos - e.position;
    e.position = screenPos;
    RaycastResult hit = Raycast(screenPos);
    e.pointerCurrentRaycast = hit;
    if (e.pressed) Release(e);
    if (pointerId < 0) HandleEnterExit(e, hit.gameObject.get());
}

// Ends presses through Release, so drags in progress get their OnEndDrag call and the press fields
// are reset.
void EventSystem::CancelAll() {
    for (auto& [id, e] : pointers_)
        if (e.pressed) Release(e);
}

// Runs no handlers; ending active presses properly is the job of CancelAll.
void EventSystem::OnDestroy() { pointers_.clear(); }

}  // namespace engine
