#pragma once
// What a contact or a trigger reports to the components of the objects involved, and the
// interfaces those components implement to hear it.
#include "engine/Object.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};   // on the other collider's surface
    Vector3 normal{0, 1, 0};  // out of the other collider's surface
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while the two overlap
};

// Valid for the call only: keep a Ref to anything needed later.
struct Collision {
    Collider* collider = nullptr;  // the other one
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other's body, none for a static collider
    Transform* transform = nullptr;
    Vector3 relativeVelocity{0, 0, 0};  // this body's velocity minus the other's
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

// Contacts reach every component implementing this on the collider's object and on its
// body's object, after the physics step, in creation order.
class ICollisionReceiver {
public:
    virtual ~ICollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// Triggers: enter once, stay every fixed step, exit when apart (not when one is disabled).
class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
