/*
 * Keeps a content rectangle in range inside a view while it is dragged, coasts or springs back.
 * Both rectangles are measured in the view's local space, and range checks, drag and normalized
 * positions work from those cached bounds, so the bounds must be refreshed after the content
 * moves. A drag handler places the content from the point where the drag began; LateUpdate then
 * learns a velocity from that motion, or, once the drag is over, moves the content by spring or
 * inertia. LateUpdate also compares the frame with the last snapshot and tells listeners when
 * something changed.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Turns an overshoot into a smaller one that keeps its sign and stays below the view's size
// however far the pointer goes. With a view of 100, an overshoot of 100 gives (1 - 1/1.55) * 100,
// about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// The tolerance grows with the larger magnitude, with a small floor so that values near zero can
// still match.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectOf(this);
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return {};
    auto corners = c->GetWorldCorners();
    glm::mat4 toView = view->transform()->worldToLocalMatrix();
    Bounds b;
    // Seeding from a real corner keeps the default (0, 0) out of the box. Taking the extremes of
    // the corners in view space also covers content that is scaled or rotated.
    b.min = b.max = Vector2(toView * glm::vec4(corners[0], 1));
    for (auto& p : corners) {
        Vector2 q(toView * glm::vec4(p, 1));
        b.min = glm::min(b.min, q);
        b.max = glm::max(b.max, q);
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    Rect vr = view ? view->rect() : Rect{};
    viewBounds_ = {vr.min(), vr.max()};
    contentBounds_ = ContentBounds();
    RectTransform* c = content.get();
    if (!c) return;
    // Content smaller than the view counts as the view's size, around the content's pivot.
    Vector2 size = contentBounds_.size(), pos = contentBounds_.center(), pivot = c->pivot();
    // Padding makes the content at least as large as the view, so CalculateOffset cannot find a
    // gap at both ends. The pivot decides which side grows: with a view of 100, content of 60 and
    // pivot 1, the center moves down 20 and the upper edge stays put.
    Vector2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            pos[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

// Returns the correction that would close a gap between content and view edge if the content first
// moved by delta; nothing is moved here. With a view of 0 to 100 and content of 10 to 210, the
// left gap gives -10. Gaps up to 0.001 count as none.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x;
        float minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y;
        float minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        c->setAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    // Layout has to be current before the pointer and content starting points are taken, since
    // OnDrag measures the whole drag from these two.
    Canvas::UpdateCanvasesIfDirty();
    UpdateBounds();
    pointerStartLocalCursor_ = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 localCursor(0, 0);
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, localCursor)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // The cached bounds belong to the content where it is now, so the range check needs the step
    // from there, not the distance from the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The full correction puts the content on the edge. Elastic movement then gives back a damped
    // part of the overshoot, while clamped movement stays at the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is left alone, so LateUpdate can carry the content on from here.
    dragging_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2(0, 0);
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::Start() {
    Canvas::UpdateCanvasesIfDirty();
    UpdateBounds();
    // Without this first snapshot LateUpdate would compare against zeros and report a change
    // although nothing had moved.
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    Canvas::UpdateCanvasesIfDirty();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
            Vector2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    // The spring aims at the in-range position and takes over from inertia on this
                    // axis for as long as there is an offset. Its speed is kept in velocity_ for
                    // the next frame.
                    position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, kNoMaxSpeed, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame length: at
                    // 0.135, a speed of 1000 falls to 135 after one second, in one step or in
                    // many.
                    velocity_[a] *= std::pow(decelerationRate, dt);
                    if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Checked against the position about to be set, so a fast step cannot show the
                // content out of range even for one frame.
                offset = CalculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            // Blending smooths uneven pointer motion: a 0.02 s frame takes 20% of the new
            // velocity, and one of 0.1 s or more takes it whole. This must run before
            // UpdatePrevData overwrites prevPosition_.
            velocity_ = glm::mix(velocity_, newVelocity, std::clamp(dt * 10, 0.0f, 1.0f));
        }
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Content that fits leaves no scroll range to divide by, so the answer is just one end or the
    // other.
    if (cs <= vs || Approximately(cs, vs)) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content of -50 to 150 this is 50 / 100 = 0.5. Overstretched
    // content can give values below 0 or above 1.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Approximately(cs, vs)) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::setNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Canvas::UpdateCanvasesIfDirty();
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // With a view starting at 0 and 200 hidden, a value of 0.25 puts the content's lower edge at
    // -50. The value is not clamped.
    float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 ap = c->anchoredPosition();
    float target = ap[axis] + contentMin - contentBounds_.min[axis];
    if (std::abs(ap[axis] - target) > 0.01f) {
        ap[axis] = target;
        c->setAnchoredPosition(ap);
        // Leftover speed would carry the content away from the position just asked for.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace engine
