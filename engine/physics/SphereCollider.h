/*
 * Holds a sphere's local centre and radius; both setters store the value unchecked and mark the
 * shape dirty, even when nothing changed.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}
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

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
