/*
 * Holds a box's centre and size in local space, by default 1 along each axis at the origin; both
 * setters mark the shape dirty.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderKind::Box) {}
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c) {
        center_ = c;
        MarkShapeDirty();
    }
    Vector3 size() const { return size_; }
    void setSize(const Vector3& s) {
        size_ = s;
        MarkShapeDirty();
    }

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
