/*
 * Puts a game-facing rigid body on top of a Bullet one, held in a proxy that lives as long as the
 * component. Enabling and disabling only register and unregister it with the physics world.
 * Setters keep their value in a field and ask a registered body to refresh; some also write to
 * Bullet at once. Velocities go straight to and from Bullet, while position and rotation come from
 * the transform. A kinematic body ignores forces and velocity writes, and reads back zero
 * velocity.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using detail::Bt;
using detail::Gl;

// Setters, velocities and forces use the proxy's rb without checking for registration or null, so
// BodyProxy must hold one from construction on.
Rigidbody::Rigidbody() : proxy_(std::make_unique<detail::BodyProxy>()) { proxy_->entry.body = this; }

Rigidbody::~Rigidbody() {
    // Existing() rather than Get(), so that destroying a body after a reset doesn't make a new
    // world. The proxy is still alive here, as members go after this body runs.
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Rigidbody::OnEnable() { detail::PhysicsWorld::Get().Register(this); }
void Rigidbody::OnDisable() {
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Rigidbody::setMass(float m) {
    // Bullet takes zero mass as static, so zero or negative input becomes a tiny positive mass.
    mass_ = std::max(m, 1e-7f);
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
    // Right away too, so an impulse before the next step already sees the new mass.
    if (!isKinematic_) proxy_->rb->setMassProps(mass_, btVector3(mass_ / 6, mass_ / 6, mass_ / 6));
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (!on) proxy_->rb->setGravity(btVector3(0, 0, 0));
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    btRigidBody& rb = *proxy_->rb;
    if (on) {
        // Zero mass stops forces from moving it; mass_ keeps the real value for the switch back.
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // A body let go starts at rest, whatever its last kinematic move was.
        rb.setMassProps(mass_, btVector3(mass_ / 6, mass_ / 6, mass_ / 6));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
    // Only has an effect on release, since Wake returns early for a kinematic body.
    Wake();
}

void Rigidbody::setConstraints(int flags) {
    constraints_ = flags;
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
    int fr = flags;
    // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionY alone gives (1, 0, 1).
    proxy_->rb->setLinearFactor(
        btVector3(fr & FreezePositionX ? 0 : 1, fr & FreezePositionY ? 0 : 1, fr & FreezePositionZ ? 0 : 1));
    proxy_->rb->setAngularFactor(
        btVector3(fr & FreezeRotationX ? 0 : 1, fr & FreezeRotationY ? 0 : 1, fr & FreezeRotationZ ? 0 : 1));
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    ccd_ = m;
    if (proxy_->registered) detail::PhysicsWorld::Get().RefreshBody(this);
}

Vector3 Rigidbody::velocity() const {
    if (isKinematic_) return Vector3(0);
    return Gl(proxy_->rb->getLinearVelocity());
}

void Rigidbody::setVelocity(const Vector3& v) {
    if (isKinematic_) return;
    // Bullet applies the factor to forces and impulses but not to a velocity set directly, so
    // frozen axes are masked here.
    proxy_->rb->setLinearVelocity(Bt(v) * proxy_->rb->getLinearFactor());
    Wake();
}

Vector3 Rigidbody::angularVelocity() const {
    if (isKinematic_) return Vector3(0);
    return Gl(proxy_->rb->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    proxy_->rb->setAngularVelocity(Bt(w) * proxy_->rb->getAngularFactor());
    Wake();
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
// The offset is rotated but not scaled.
Vector3 Rigidbody::worldCenterOfMass() const { return transform()->position() + transform()->rotation() * proxy_->com; }

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& rb = *proxy_->rb;
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(Bt(f)); break;
        case ForceMode::Acceleration: rb.applyCentralForce(Bt(f * mass_)); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(Bt(f)); break;
        // Multiplying by mass cancels Bullet's division: at mass 2, a change of 3 becomes an
        // impulse of 6 and adds 3 to the velocity. Impulses act at once, whereas forces add up
        // until the step.
        case ForceMode::VelocityChange: rb.applyCentralImpulse(Bt(f * mass_)); break;
    }
    Wake();
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& at, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& rb = *proxy_->rb;
    // Bullet wants the lever arm from the centre of mass, in world axes.
    btVector3 rel = Bt(at - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: rb.applyForce(Bt(f), rel); break;
        case ForceMode::Acceleration: rb.applyForce(Bt(f * mass_), rel); break;
        case ForceMode::Impulse: rb.applyImpulse(Bt(f), rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(Bt(f * mass_), rel); break;
    }
    Wake();
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& rb = *proxy_->rb;
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(Bt(t)); break;
        case ForceMode::Acceleration: rb.applyTorque(Bt(t * mass_)); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(Bt(t)); break;
        case ForceMode::VelocityChange: rb.applyTorqueImpulse(Bt(t * mass_)); break;
    }
    Wake();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 com = worldCenterOfMass();
    float d = glm::length(com - position);
    if (radius > 0 && d >= radius) return;
    // Falls off linearly to nothing at the radius: force 100, radius 10 and distance 4 give 60. A
    // radius of zero or less means full force at any distance.
    float strength = radius > 0 ? force * (1 - d / radius) : force;
    // Lowering the source tilts the push upwards; the falloff above still uses the true position.
    Vector3 dir = com - (position - Vector3(0, upwardsModifier, 0));
    float len = glm::length(dir);
    // With the source on the centre there is no direction to normalise, so it pushes straight up.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    AddForce(dir * strength, mode);
}

bool Rigidbody::IsSleeping() const { return !isKinematic_ && !proxy_->rb->isActive(); }
void Rigidbody::WakeUp() { Wake(); }
void Rigidbody::Sleep() {
    if (!isKinematic_) proxy_->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Wake() {
    if (isKinematic_) return;
    // True forces activation and also restarts Bullet's countdown to sleep.
    proxy_->rb->activate(true);
}

}  // namespace engine
