/*
 * Ties colliders to the physics world: enabling registers one, disabling unregisters it. Setters
 * store their value and ask for a refresh only while the collider is registered; otherwise the
 * change just waits in the fields. Bounds and closest points are computed from the shape that
 * ShapeOf gives.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

Collider::Collider(ColliderKind kind) : kind_(kind), proxy_(std::make_unique<detail::ColliderProxy>()) {}

Collider::~Collider() {
    // Asks for the existing world, since there may be none when a collider is destroyed.
    if (auto* w = detail::PhysicsWorld::Existing()) w->Forget(this);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshCollider(this);
}

void Collider::setFriction(float f) {
    friction_ = f;
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshCollider(this);
}

void Collider::setBounciness(float b) {
    bounciness_ = b;
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs; a disabled Rigidbody is passed over and the
    // search goes on to the parents.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const { return detail::ShapeOf(*this).bounds; }

Vector3 Collider::ClosestPoint(const Vector3& point) const { return detail::ClosestPointOn(detail::ShapeOf(*this), point); }

void Collider::OnEnable() { detail::PhysicsWorld::Get().Register(this); }
void Collider::OnDisable() {
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Collider::MarkShapeDirty() {
    proxy_->shapeDirty = true;
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshCollider(this);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles) {
    // Cuts to a multiple of three, so 8 indices become 6 and the loop below can read i + 2.
    triangles.resize(triangles.size() - triangles.size() % 3);
    // Drop whole triangles that point past the vertices.
    std::vector<std::uint32_t> kept;
    kept.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        // With 4 vertices the last valid index is 3, so (1, 2, 4) is dropped whole.
        if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() || triangles[i + 2] >= vertices.size())
            continue;
        kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    MarkShapeDirty();
}

}  // namespace engine
