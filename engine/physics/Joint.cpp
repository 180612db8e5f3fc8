/*
 * Keeps joints and the physics world in step: enabling registers, while disabling or destroying
 * unregisters if a world exists. Every setter stores its value and calls MarkDirty, even when
 * nothing changed.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint::Joint() : proxy_(std::make_unique<detail::JointProxy>()) {}

Joint::~Joint() {
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    MarkDirty();
}
void Joint::setAnchor(const Vector3& a) {
    anchor_ = a;
    MarkDirty();
}
void Joint::setConnectedAnchor(const Vector3& a) {
    connectedAnchor_ = a;
    MarkDirty();
}
void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

void Joint::OnEnable() { detail::PhysicsWorld::Get().Register(this); }
void Joint::OnDisable() {
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Joint::MarkDirty() {
    // Set even while unregistered; only a registered joint also marks the world's structure.
    proxy_->dirty = true;
    if (proxy_->registered) detail::PhysicsWorld::Get().MarkStructure();
}

}  // namespace engine
