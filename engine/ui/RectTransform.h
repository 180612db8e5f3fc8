#pragma once
// The rectangle of a UI element, relative to its parent's rectangle.
//
// The anchors are fractions of the parent rectangle; the pivot is a fraction of the
// element's own rectangle; anchoredPosition places the pivot relative to the anchor
// reference point; sizeDelta is the size beyond the anchored span. The values here are
// the truth: the Transform's local position mirrors them (x and y; z is left alone) and
// is written whenever they change and on every layout pass. Moving the Transform
// directly (a tween, SetParent keeping the world pose) moves anchoredPosition with it.
#include "engine/Object.h"
#include "engine/Rect.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    // Keeps anchoredPosition, so the rectangle moves with the pivot.
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);

    // Edges relative to the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // Own rectangle in local space (the pivot is the origin).
    Rect rect() const;
    // The rectangle in the space of the root canvas (origin at the canvas's pivot).
    Rect canvasRect() const;
    // Bottom left, top left, top right, bottom right, in world space (screen pixels for
    // screen-space canvases).
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors to the screen's safe area as fractions of the screen (for a child that
    // spans a screen-space canvas).
    void SetAnchorsToSafeArea();

    RectTransform* parentRect() const;
    Vector2 parentSize() const;

    // Writes the Transform's local position from the values above and the parent's
    // rectangle as it is now (the layout pass calls it top-down).
    void ApplyPosition();

    RectTransform();
    ~RectTransform() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    // The rectangle worked out from the parent's; rect maths reads it all the time, so it
    // is kept until some rectangle's shape or the hierarchy changes.
    struct Resolved {
        Rect rect;
        Vector2 parentSize{0, 0};
        Vector2 anchorReference{0, 0};
        RectTransform* parent = nullptr;
    };
    const Resolved& Resolve() const;
    void Sync() const;
    Vector2 AnchorReference() const { return Resolve().anchorReference; }
    // Runs `edit` on the values, then writes the position; only a change the layout pass
    // would answer marks the layout dirty.
    template <class F>
    void Edit(F&& edit);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    mutable Vector2 written_{0, 0};  // the local position last written to the Transform
    mutable bool bound_ = false;
    mutable Resolved resolved_;
    mutable std::uint64_t resolvedShapes_ = 0;
    mutable std::uint64_t resolvedHierarchy_ = 0;
};

// Screen points to rectangles, through the ray of the rectangle's canvas (straight into
// the screen for screen-space canvases, the canvas camera's for world space).
class RectTransformUtility {
public:
    // The point on the rectangle's plane in its local space; false when the ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
};

// The element's RectTransform, added when missing (every UI element has one).
RectTransform* RectOf(GameObject* go);
RectTransform* RectOf(const Component* c);

// A new object with a RectTransform, under `parent` when given.
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);

}  // namespace engine
