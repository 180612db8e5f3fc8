#pragma once
// Auto layout: elements report minimum, preferred and flexible sizes; groups and
// fitters set rectangles from them. The pass runs horizontally (sizes bottom-up, then
// controllers top-down), then vertically, as the original engine did.
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIState.h"

#include <vector>

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

namespace ui_detail {
// The component behind a layout interface, cast once: the pass asks for it on every node.
class LayoutPart {
public:
    LayoutPart() = default;
    LayoutPart(const LayoutPart&) {}
    LayoutPart& operator=(const LayoutPart&) { return *this; }
    virtual ~LayoutPart() = default;
    const Component* component() const {
        if (!known_) {
            component_ = dynamic_cast<const Component*>(this);
            known_ = true;
        }
        return component_;
    }

private:
    mutable const Component* component_ = nullptr;
    mutable bool known_ = false;
};
}  // namespace ui_detail

// Sizes an element asks for; a negative value means "no opinion".
class ILayoutElement : public ui_detail::LayoutPart {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController : public ui_detail::LayoutPart {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle; runs before the other controllers on its object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer : public ui_detail::LayoutPart {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical; the highest-priority enabled element with an opinion wins.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

// Overrides the sizes the other components of its object report.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    void setIgnoreLayout(bool v) { Set(ignore_, v); }
    void setMinWidth(float v) { Set(minW_, v); }
    void setMinHeight(float v) { Set(minH_, v); }
    void setPreferredWidth(float v) { Set(prefW_, v); }
    void setPreferredHeight(float v) { Set(prefH_, v); }
    void setFlexibleWidth(float v) { Set(flexW_, v); }
    void setFlexibleHeight(float v) { Set(flexH_, v); }
    void setLayoutPriority(int v) { Set(priority_, v); }

    bool ignoreLayout() const override { return ignore_; }
    float minWidth() const override { return minW_; }
    float preferredWidth() const override { return prefW_; }
    float flexibleWidth() const override { return flexW_; }
    float minHeight() const override { return minH_; }
    float preferredHeight() const override { return prefH_; }
    float flexibleHeight() const override { return flexH_; }
    int layoutPriority() const override { return priority_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    void Set(T& field, T v) {
        field = v;
        ui_detail::MarkDirty();
    }
    bool ignore_ = false;
    float minW_ = -1, minH_ = -1, prefW_ = -1, prefH_ = -1, flexW_ = -1, flexH_ = -1;
    int priority_ = 1;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // The children the group arranges (active, with a rectangle, not ignoring layout),
    // gathered at the start of a pass and dropped at its end.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void ClearLayoutCache() { rectChildren_.clear(); }

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1);
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    Rect ownRect() const;

    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_{0, 0}, totalPreferred_{0, 0}, totalFlexible_{0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void Fit(int axis, FitMode mode);
};

class LayoutRebuilder {
public:
    // Runs the layout of `rect`'s subtree now (sizes of its ancestors are taken as they are).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

namespace ui_detail {
// The layout pass over one subtree (called by the canvas update). The per-frame pass
// skips what is out of sight (see Canvas.h); explicit rebuilds lay out everything.
void RunLayout(GameObject* root, bool skipOutOfSight = false);
}  // namespace ui_detail

}  // namespace engine
