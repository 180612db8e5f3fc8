/*
 * Computes the sizes and positions of UI elements in a fixed sequence over a subtree. RunLayout
 * lists the nodes parents first, gathers widths from the leaves up, applies them from the root
 * down, and then repeats both steps for heights, so a height can depend on a finished width.
 * Groups read their children's minimum, preferred and flexible sizes through LayoutUtility, store
 * totals per axis and use them again when placing the children. The child list is built in the
 * horizontal calculation and shared by the later steps, so that calculation has to come first.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace engine {
namespace {

bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }

// Cached lists and cached casts: the pass visits every element several times a frame.
template <class T, class F>
void ForEachLive(const GameObject* go, F&& f) {
    for (auto* t : go->Receivers<T>())
        if (Live(t->component())) f(t);
}

// Chooses one value from the live layout elements on an object: the highest priority wins, and
// within one priority the largest value. With 100 at priority 0 and 60 at priority 1 the result is
// 60; if the second is -1, meaning unset, it is 100.
float LayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement*)>& prop,
                     float defaultValue) {
    if (!rect) return 0;
    float best = defaultValue;
    int maxPriority = INT_MIN;
    ForEachLive<ILayoutElement>(rect->gameObject(), [&](const ILayoutElement* e) {
        int priority = e->layoutPriority();
        if (priority < maxPriority) return;
        float v = prop(e);
        // Leaves before maxPriority is raised; otherwise an unset value would shut out components
        // of lower priority that do have one.
        if (v < 0) return;
        if (priority > maxPriority) {
            best = v;
            maxPriority = priority;
        } else if (v > best) {
            best = v;
        }
    });
    return best;
}

// One live component asking to be ignored is enough, whatever the others say.
bool IgnoresLayout(const GameObject* go) {
    bool ignores = false;
    ForEachLive<ILayoutIgnorer>(go, [&](const ILayoutIgnorer* i) { ignores = ignores || i->ignoreLayout(); });
    return ignores;
}

// The original engine's clamp: the lower bound wins over an upper bound below it
// only when the value is below both.
float ClampLikeEngine(float v, float lo, float hi) {
    // The bounds may be crossed, which std::clamp does not allow. With lo 50 and hi 30, a value of
    // 40 gives 50 and a value of 60 gives 30.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement* e) { return e->minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement* e) { return e->minHeight(); }, 0);
}
// Raised to the minimum where needed: minimum 80 with preferred 50 gives 80. The groups
// interpolate from minimum to preferred and count on this order.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(LayoutProperty(rect, [](const ILayoutElement* e) { return e->minWidth(); }, 0),
                        LayoutProperty(rect, [](const ILayoutElement* e) { return e->preferredWidth(); }, 0));
    return std::max(LayoutProperty(rect, [](const ILayoutElement* e) { return e->minHeight(); }, 0),
                    LayoutProperty(rect, [](const ILayoutElement* e) { return e->preferredHeight(); }, 0));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

void LayoutElement::OnEnable() { ui_detail::MarkDirty(); }
void LayoutElement::OnDisable() { ui_detail::MarkDirty(); }

// ---------------------------------------------------------------- LayoutGroup

Rect LayoutGroup::ownRect() const {
    auto* r = ui_detail::RectOn(gameObject());
    return r ? r->rect() : Rect{};
}

// Rebuilds the list that the vertical calculation and both placing steps go through. Inactive
// children, those about to be destroyed, those without a rect and those that ignore layout take up
// no space and are not moved.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (auto* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->destroyPending()) continue;
        auto* r = ui_detail::RectOn(go);
        if (!r || IgnoresLayout(go)) continue;
        rectChildren_.push_back(r);
    }
}

// Index 0 holds the horizontal totals and 1 the vertical ones. A flexible total of -1 means unset.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Gives 0, 0.5 or 1 for near, middle or far. The enum is read as rows of three: value 5 is column
// 2 of row 1, so 1 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the group's left or top edge to its content. With width 200, padding 10 on both
// sides, content 100 and alignment 0.5, the surplus is 80 and the offset 10 + 40 = 50. If the
// content is too large the surplus is negative, and centred content sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = ownRect().size()[axis];
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Children are anchored to the group's top left corner; x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    rect->setAnchors({0, 1}, {0, 1});
    Vector2 ap = rect->anchoredPosition();
    float size = rect->sizeDelta()[axis];
    // pos is the distance to the child's near edge, but anchoredPosition places its pivot, so the
    // pivot's share of the scaled size is added. On the vertical axis the share is counted from
    // the top and the sign flips: pos 10, size 40 and pivot 0.5 give -30.
    ap[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                         : -pos - size * (1 - rect->pivot()[axis]) * scaleFactor;
    rect->setAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    // Anchors go first: once both are at one point, the sizeDelta written below is the child's
    // size.
    rect->setAnchors({0, 1}, {0, 1});
    Vector2 sd = rect->sizeDelta();
    // The other axis keeps its size, as it is handled in its own step.
    sd[axis] = size;
    rect->setSizeDelta(sd);
    Vector2 ap = rect->anchoredPosition();
    ap[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                         : -pos - size * (1 - rect->pivot()[axis]) * scaleFactor;
    rect->setAnchoredPosition(ap);
}

// ---------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child the group does not control counts with its own size as both minimum and preferred,
    // so a lack of room does not shrink its share.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1 and leaves a larger one alone. An uncontrolled child keeps
    // its size but gets a larger cell, in which it is then aligned.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Along the stacking direction sizes add up; across it the largest child decides. In a horizontal
// group without padding, children preferring 50 × 20 and 70 × 30 with spacing 10 prefer 130 × 30
// together.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True across the stacking direction: axis 0 of a vertical group or axis 1 of a horizontal
    // one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (auto* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            // Totals count the space taken up in the group, so 100 at scale 0.5 adds 50. The
            // flexible weight is scaled too, because SetChildrenAlongAxis multiplies the whole
            // child size, its flexible share included, by the scale when it moves on.
            float s = child->transform()->localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after every child, so the one after the last is taken off again. An
    // empty group has none to remove.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Relies on the totals CalcAlongAxis stored for the same axis and the same children, so that has
// to run before this.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = ownRect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    // Works on a copy, so rectChildren_ keeps its order for the other steps.
    std::vector<RectTransform*> order = rectChildren_;
    if (reverseArrangement) std::reverse(order.begin(), order.end());

    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (auto* child : order) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
            // With inner size and size both 100, minimum 20 and preferred 60 give 60, and a
            // flexible child gets the full 100. A minimum of 150 gives 150, past the group's edge.
            float required = ClampLikeEngine(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is only aligned in its cell: a child of 40 in a
                // cell of 100, centred, starts 30 in.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // Without flexible children the surplus stays empty and alignment moves the whole row; the
        // padding is taken out first because GetStartOffset adds it. With flexible children the
        // surplus is shared by weight: 90 over weights 1 and 2 gives a multiplier of 30, so 30 and
        // 60 extra.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] -
                                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible_[axis] > 0)
            flexMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // 0 puts the children at their minimum and 1 at their preferred size; a size of 150 between
    // totals of 100 and 200 gives 0.5. Equal totals would divide by zero, so they stay at 0.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (auto* child : order) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        // The flexible part is 0 until the group is larger than its preferred total, and by then
        // minMaxLerp is 1 or the two totals are equal. So children reach their preferred size
        // before they share any surplus.
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Builds the child list that CalcAlongAxis goes through, so it has to come first; otherwise
    // the totals would describe the children of an earlier pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---------------------------------------------------------------- grid

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    // A count of zero or less is taken as 1, which keeps the division below valid.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Columns needed for n children in count rows, rounded up: 7 children in 3 rows need 3.
        // The 0.001 stops a quotient a hair above a whole number from adding a column.
        minColumns = preferredColumns = CeilToInt(static_cast<float>(n) / static_cast<float>(count) - 0.001f);
    } else {
        minColumns = 1;
        // Aims for a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(n)));
    }
    float pad = static_cast<float>(padding.horizontal());
    // There is one gap fewer than there are columns, so one spacing comes off: 3 columns of 100
    // with spacing 10 and no padding take 320.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int count = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(n) / static_cast<float>(count) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // Reads the width applied in the horizontal step, so the row count is right only after
        // that step has run.
        float width = ownRect().width;
        // Adding one spacing makes up for the gap the last column lacks: width 320, cells of 100
        // and spacing 10 give 330 / 110 = 3 columns. The 0.001 absorbs rounding, and at least one
        // column is kept.
        int cellCountX = std::max(
            1, FloorToInt((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        minRows = CeilToInt(static_cast<float>(n) / static_cast<float>(cellCountX));
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // The row count is settled by now, so minimum and preferred height are the same.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes on the horizontal pass; positions (both axes) on the vertical one.
        for (auto* r : rectChildren_) {
            r->setAnchors({0, 1}, {0, 1});
            r->setSizeDelta(cellSize);
        }
        return;
    }
    // The clamps below use n as an upper bound with 1 as the lower one, which needs at least one
    // child.
    if (n == 0) return;
    Rect own = ownRect();
    int count = std::max(1, constraintCount);
    long cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        // Division rounded up: 7 children in 3 columns take 3 rows. If they fit in one row, the
        // count stays 1.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that advance by nothing, or backwards, have no limit on how many fit, and the test
        // keeps such a divisor out of the division.
        if (cellSize.x + spacing.x <= 0)
            cellCountX = INT_MAX;
        else
            cellCountX = std::max(1, FloorToInt((own.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                (cellSize.x + spacing.x)));
        if (cellSize.y + spacing.y <= 0)
            cellCountY = INT_MAX;
        else
            cellCountY = std::max(1, FloorToInt((own.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                                (cellSize.y + spacing.y)));
    }
    // Splits the corner into a right-hand bit and a bottom bit: value 3 gives 1 and 1, so filling
    // starts at the lower right.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    long cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells in use, not those that would fit, so alignment works on the filled
        // block. With 5 children and room for 8 columns the block is 5 × 1.
        actualX = std::clamp<long>(cellCountX, 1, n);
        actualY = std::clamp<long>(cellCountY, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp<long>(cellCountY, 1, n);
        actualX = std::clamp<long>(cellCountX, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        long px, py;
        // Turns the running index into a cell: with 3 cells per row, child 4 lands in column 1 of
        // row 1. A vertical start axis swaps the two, filling columns first.
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Counts from the far side instead: in a block of 3 columns, column 0 becomes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Both axes are placed here because a child's cell depends on both cell counts, and the
        // group's height is not set until the vertical step.
        SetChildAlongAxis(rectChildren_[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x, 1);
        SetChildAlongAxis(rectChildren_[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y, 1);
    }
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    auto* r = RectOf(this);
    // Reads what the components on the same object report, such as a layout group's totals, so the
    // calculation for this axis must already have run.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(r, axis) : LayoutUtility::GetPreferredSize(r, axis);
    // Asks for a resulting size, which holds for stretched anchors too, where a plain sizeDelta
    // would be relative to the parent.
    r->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}
void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontalFit); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, verticalFit); }

// ---------------------------------------------------------------- the pass

namespace ui_detail {

// Looks at the direct parent only; a group further up does not count. Null and root objects give
// false.
bool ParentArranges(const GameObject* go) {
    const Transform* parent = go ? go->transform()->parent() : nullptr;
    if (!parent) return false;
    for (auto* g : parent->gameObject()->Receivers<LayoutGroup>())
        if (g->isActiveAndEnabled()) return true;
    return false;
}

namespace {

// Lists each parent before its children, so reading forwards goes down the tree and reading
// backwards goes up. Checking activeSelf is enough, because RunLayout has tested the root in its
// hierarchy and an inactive node ends its branch.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->activeSelf() || go->destroyPending()) return;
    out.push_back(go);
    for (auto* t : go->transform()->children()) Collect(t->gameObject(), out);
}

// Faded out and letting pointers through: neither drawn nor hit. Only when no group
// above reads its sizes, so skipping it changes nothing outside it.
bool OutOfSight(const GameObject* go) {
    for (auto* g : go->Receivers<CanvasGroup>())
        if (g->enabled() && g->alpha <= 0 && !g->blocksRaycasts) return !ParentArranges(go);
    return false;
}

// A group that ignores its parents shows on its own inside a faded-out subtree.
bool ShowsOnItsOwn(const GameObject* go) {
    for (auto* g : go->Receivers<CanvasGroup>())
        if (g->enabled() && g->ignoreParentGroups()) return g->alpha > 0 || g->blocksRaycasts;
    return false;
}

// Below a faded-out node only a group that ignores its parents can show, and most
// frames there is none: the hidden subtree is not even walked.
void CollectInSight(GameObject* go, std::vector<GameObject*>& out, bool hidden, bool mayShowInside) {
    if (!go->activeSelf() || go->destroyPending()) return;
    // hidden is passed by value, so a group that shows itself again affects its own subtree and
    // not its siblings. Children of a hidden node are still visited when mayShowInside is true,
    // though the node itself is not listed.
    if (hidden && ShowsOnItsOwn(go)) hidden = false;
    if (!hidden && OutOfSight(go)) hidden = true;
    if (hidden && !mayShowInside) return;
    if (!hidden) out.push_back(go);
    for (auto* t : go->transform()->children()) CollectInSight(t->gameObject(), out, hidden, mayShowInside);
}

void Controllers(GameObject* go, bool horizontal) {
    auto run = [horizontal](ILayoutController* c) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // Most nodes control nothing; a self controller is a controller too.
    const auto& controllers = go->Receivers<ILayoutController>();
    if (controllers.empty()) return;
    // Self controllers first, as the original engine ran them; each kind in creation order.
    const auto& self = go->Receivers<ILayoutSelfController>();
    // A group on the same object reads its own rect when placing children, so a fitter has to set
    // that rect first.
    for (auto* c : self)
        if (Live(c->component())) run(c);
    for (auto* c : controllers) {
        // Self controllers are in both lists, and without this check they would run twice. The
        // cast brings both pointers to the same base type for the comparison.
        const bool isSelf = std::any_of(self.begin(), self.end(),
                                        [c](ILayoutSelfController* s) { return static_cast<ILayoutController*>(s) == c; });
        if (!isSelf && Live(c->component())) run(c);
    }
}

}  // namespace

void RunLayout(GameObject* root, bool skipOutOfSight) {
    if (!root || !root->activeInHierarchy()) return;
    std::vector<GameObject*> nodes;
    if (skipOutOfSight)
        CollectInSight(root, nodes, false, CanvasGroup::AnyIgnoresParents());
    else
        Collect(root, nodes);
    // Backwards, so a nested group has its totals ready before the parent group reads them.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForEachLive<ILayoutElement>(*it, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    // Forwards, so a group has been given its width by its parent before it divides that width
    // among its own children.
    for (auto* go : nodes) Controllers(go, true);
    // Heights start only after all widths are applied, since wrapped text and flexible grids work
    // out their height from the width.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForEachLive<ILayoutElement>(*it, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    for (auto* go : nodes) Controllers(go, false);
    // Runs once both axes are placed. Disabled groups are cleared as well, as there is no test for
    // live ones here.
    for (auto* go : nodes) {
        if (auto* r = RectOn(go)) r->ApplyPosition();
        for (auto* g : go->Receivers<LayoutGroup>()) g->ClearLayoutCache();
    }
}

}  // namespace ui_detail

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    auto& s = ui_detail::State();
    // The flag goes back to its earlier value and not simply to false, so a rebuild called from
    // inside a running pass does not end that pass's mark.
    bool was = s.inLayout;
    s.inLayout = true;
    ui_detail::RunLayout(rect->gameObject());
    s.inLayout = was;
}

}  // namespace engine
