/*
 * Creates named objects with box colliders and, for dynamic ones, a rigid body, then advances
 * physics in equal steps without a frame loop. Both box builders start from Place. ContactLog is
 * the recording end: a test gives it a vector and a tag, and callbacks append to that vector.
 */
#pragma once
// Small builders for physics tests: shapes placed in a fresh world, stepped by hand.
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/Fresh.h"

#include <string>
#include <vector>

namespace qel::test {

inline engine::GameObject* Place(const std::string& name, const engine::Vector3& at, int layer = 0) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->setPosition(at);
    go->setLayer(layer);
    return go;
}

inline engine::BoxCollider* StaticBox(const engine::Vector3& at, const engine::Vector3& size, int layer = 0,
                                      const std::string& name = "box") {
    // With no Rigidbody added, the simulation does not move the box. The collider is returned so
    // that callers can make it a trigger or disable it.
    auto* b = Place(name, at, layer)->AddComponent<engine::BoxCollider>();
    b->setSize(size);
    return b;
}

inline engine::Rigidbody* DynamicBox(const engine::Vector3& at, const engine::Vector3& size, float mass = 1,
                                     const std::string& name = "body") {
    auto* go = Place(name, at);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setMass(mass);
    return rb;
}

inline void Steps(int n) {
    // The fixed step length lets tests derive numbers from time: 5 steps are 0.1 s.
    for (int i = 0; i < n; ++i) engine::Physics::Simulate(0.02f);
}

// Writes what it hears, tagged with its name.
class ContactLog : public engine::Component, public engine::ICollisionReceiver, public engine::ITriggerReceiver {
public:
    // Not owned, so the vector must outlive the callbacks. While this is null, nothing is written.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    engine::Vector3 lastNormal{0, 0, 0};
    void Note(const std::string& what, const engine::GameObject* other) {
        // Gives entries such as "a:enter:ground". Objects left with the same default name cannot
        // be told apart here.
        if (log) log->push_back(tag + ":" + what + ":" + other->name());
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        // Without contact points, the normal of an earlier enter stays.
        if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
        Note("enter", c.gameObject);
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("exit", c.gameObject); }
    void OnTriggerEnter(engine::Collider& o) override { Note("tenter", o.gameObject()); }
    void OnTriggerStay(engine::Collider& o) override { Note("tstay", o.gameObject()); }
    void OnTriggerExit(engine::Collider& o) override { Note("texit", o.gameObject()); }
};

}  // namespace qel::test
