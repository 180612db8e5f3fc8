/*
 * Holds a capsule's centre, radius, length and axis in local space. Each setter stores its value
 * and marks the shape dirty; radius and height are kept as given, without checking one against the
 * other.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Height is the full length, caps included, along the local axis `direction`
// (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderKind::Capsule) {}
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c) {
        center_ = c;
        MarkShapeDirty();
    }
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        MarkShapeDirty();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        MarkShapeDirty();
    }
    int direction() const { return direction_; }
    void setDirection(int axis) {
        // An axis outside 0 to 2 falls back to y, so 3 or -1 is stored as 1.
        direction_ = axis < 0 || axis > 2 ? 1 : axis;
        MarkShapeDirty();
    }

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
