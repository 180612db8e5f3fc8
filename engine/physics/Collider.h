#pragma once
// A collision shape on a scene object. Its body is the nearest Rigidbody on its object or
// an ancestor; without one it is static. Disabled (or on an inactive object) it touches
// nothing and no query finds it. Shape values are in the object's local space; the
// object's lossy scale applies.
#include "engine/Object.h"

#include <memory>

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
}

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const;
};

class Collider : public Component {
public:
    explicit Collider(ColliderKind kind);
    ~Collider() override;

    ColliderKind kind() const { return kind_; }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Combined with the other collider's by Bullet's rules (friction and restitution multiply).
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body this collider belongs to, or none (static).
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the shape.
    Bounds bounds() const;
    // The nearest point of the shape to `point`; `point` itself when inside. Exact for box,
    // sphere and capsule; for a mesh, the nearest point of its world bounds.
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;

    detail::ColliderProxy& proxy() const { return *proxy_; }

protected:
    // Shape values changed: the physics world rebuilds this collider before its next use.
    void MarkShapeDirty();

private:
    ColliderKind kind_;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    std::unique_ptr<detail::ColliderProxy> proxy_;
};

}  // namespace engine
