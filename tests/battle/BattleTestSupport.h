/*
 * Builds scene objects for tests that need explosions: a blast with its fields filled in, a box
 * body for it to hit, and an animator for a ragdoll. Each helper creates or extends a GameObject
 * and hands back the component the test works with. MakeBody puts its object on the Default layer,
 * which is in the mask MakeExplosion sets, so the two fit together as they come.
 */
#pragma once
// Bodies and explosions for the battle's physics tests.
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "support/Fresh.h"

#include <string>

namespace qel::test {

inline Explosion* MakeExplosion(const engine::Vector3& at, float radius, float force,
                                ExplosionType type = ExplosionType::BlowUp) {
    auto* go = engine::GameObject::Create("Explosion");
    go->transform()->setPosition(at);
    auto* e = go->AddComponent<Explosion>();
    e->radius = radius;
    e->force = force;
    e->explosionType = type;
    e->raycastLayerMask = engine::LayerMask::GetMask({"Wall", "ExplosionInteraction", "Default"});
    return e;
}

// A box body on the explosion layer standing with its base at `base`, gravity off.
inline MayExplode* MakeBody(const std::string& name, const engine::Vector3& base, float size = 1) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->setPosition(base);
    go->setLayer(engine::LayerMask::Default);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize(engine::Vector3(size));
    // The box is centred half its height up, so the transform marks its underside: size 2 gives a
    // centre at y = 1, spanning 0 to 2.
    box->setCenter({0, size / 2, 0});
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    auto* me = go->AddComponent<MayExplode>();
    me->rb = rb;
    return me;
}

// The personage animator, whose "Idle" the ragdolls set.
inline engine::Animator* AddPersonageAnimator(engine::GameObject* go) {
    auto* a = go->AddComponent<engine::Animator>();
    a->setRuntimeAnimatorController(engine::AnimationLibrary::Controller("Personage"));
    return a;
}

}  // namespace qel::test
