#pragma once
// Pointer events for the UI model.
//
// The platform (or a test) reports pointers in screen pixels, origin at the bottom
// left: PointerDown, PointerMove, PointerUp. Each event goes to the topmost graphic
// under the pointer that takes raycasts, then up the hierarchy to the nearest object
// with a component handling it (active and enabled), as the original engine did.
// Hit tests honour active state, canvas groups (blocksRaycasts; alpha 0 still
// catches), raycastTarget, masks, canvas sorting order and sibling order (later
// siblings on top). A click needs the press and the release over the same handler.
// Touch pointers (id >= 0) leave their element on release; the mouse (id < 0) stays.
#include "engine/Object.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition{0, 0};
    Vector3 worldPosition{0, 0, 0};
    float distance = 0;
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas; higher is on top
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // got the down (or would get the click)
    Ref<GameObject> rawPointerPress;  // the hit object at the press
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool pressed = false;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem : public Component {
public:
    // Pixels a pressed pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    // The run's event system: the one in the scene, else a new one kept for the run.
    static EventSystem* current();

    void PointerDown(Vector2 screenPos, int pointerId = 0);
    void PointerMove(Vector2 screenPos, int pointerId = 0);
    void PointerUp(Vector2 screenPos, int pointerId = 0);
    // Releases every pressed pointer where it is (focus lost).
    void CancelAll();

    // Everything under the point that takes raycasts, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPos);
    static RaycastResult Raycast(Vector2 screenPos);
    // Whether a world tap at this point would land on the UI instead.
    static bool IsPointerOverUI(Vector2 screenPos);
    bool IsPointerOverGameObject(int pointerId = 0) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    const PointerEventData* pointer(int pointerId) const;

    // The first object from `go` upwards with a live component of type T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls fn on every live component of type T on `go`; false when there were none.
    template <class T, class F>
    static bool Execute(GameObject* go, F&& fn);
    // Execute on the first object upwards that handles T; that object, or none.
    template <class T, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn);

    void OnDestroy() override;

private:
    PointerEventData& Data(int pointerId);
    void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
    void Release(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void Deselect(GameObject* pressed);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
};

namespace ui_detail {
std::vector<Component*> LiveComponentsOf(GameObject* go);
void ReportHandlerError(const std::exception& e);
}  // namespace ui_detail

template <class T>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (Component* c : ui_detail::LiveComponentsOf(t->gameObject()))
            if (dynamic_cast<T*>(c)) return t->gameObject();
    return nullptr;
}

template <class T, class F>
bool EventSystem::Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (Component* c : ui_detail::LiveComponentsOf(go))
        if (dynamic_cast<T*>(c)) targets.emplace_back(c);
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            fn(*dynamic_cast<T*>(c));
        } catch (const std::exception& ex) {
            ui_detail::ReportHandlerError(ex);
        }
    }
    return !targets.empty();
}

template <class T, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<T>(go);
    if (target) Execute<T>(target, fn);
    return target;
}

}  // namespace engine
