#include "battle/templates/ShellTemplates.h"

#include "battle/explosions/Explosion.h"
#include "battle/shells/DefaultShell.h"
#include "battle/shells/ShellParameters.h"
#include "core/pool/PrefabComponent.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The bodies explosions find, and what blocks their sight.
int FoundLayers() { return engine::LayerMask::GetMask({"ExplosionInteraction", "MainCharacterLayer"}); }
int RayLayers() { return engine::LayerMask::GetMask({"ExplosionInteraction", "MainCharacterLayer", "Wall"}); }

struct Body {
    GameObject* go = nullptr;
    engine::Transform* view = nullptr;
};

// The physical shell every kind shares.
Body ShellBody(const std::string& name, const std::string& templateId, float radius, const Color& color,
               engine::Transform* parent) {
    Body out;
    out.go = GameObject::Create(name, parent);
    out.go->AddComponent<PrefabComponent>()->UniqueId = templateId;
    auto* body = out.go->AddComponent<engine::Rigidbody>();
    body->setMass(1);
    body->setDrag(0);
    body->setAngularDrag(4);  // a landed shell rolls to a stop near where it fell
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto* sphere = out.go->AddComponent<engine::SphereCollider>();
    sphere->setRadius(radius);
    sphere->setBounciness(0.35f);
    auto* params = out.go->AddComponent<ShellParameters>();
    params->rb = body;
    params->collider = sphere;
    auto* view = GameObject::Create("view", out.go->transform());
    auto* mr = view->AddComponent<engine::MeshRenderer>();
    mr->shape = engine::PrimitiveType::Sphere;
    mr->size = Vector3(radius * 2);
    mr->SetColor(color);
    out.view = view->transform();
    return out;
}

Explosion* AddExplosion(GameObject* go, float radius, float force, const std::string& sound = "Explosion") {
    auto* blast = go->AddComponent<Explosion>();
    blast->radius = radius;
    blast->force = force;
    blast->fullDamageZone = 0.3f;
    blast->explosionType = ExplosionType::BlowUp;
    blast->explosionSound = sound;
    blast->layerMask = FoundLayers();
    blast->raycastLayerMask = RayLayers();
    auto* effect = go->AddComponent<engine::ParticleSystem>();
    effect->playOnAwake = false;
    effect->burstCount = 24;
    effect->startSpeed = radius * 1.5f;
    blast->effect = effect;
    return blast;
}

template <class T>
T* AddShell(const Body& b) {
    auto* shell = b.go->AddComponent<T>();
    shell->view = b.view;
    shell->parameters = b.go->GetComponent<ShellParameters>();
    shell->handPosition = {0, 0, 0};
    shell->handRotation = engine::Quaternion(1, 0, 0, 0);
    return shell;
}

GameObject* Grenade(engine::Transform* parent) {
    Body b = ShellBody("Grenade", ShellTemplates::kGrenade, 0.15f, Color(0.25f, 0.4f, 0.2f, 1), parent);
    auto* shell = AddShell<DefaultShell>(b);
    shell->ShellType = ShellType::Timer;
    shell->interactionWithEnemy = EnemyInteraction::Slow;
    shell->activateSound = "NadeArm";
    shell->hitSound = "NadeHit";
    shell->smoothZeroRotationAfterThrow = true;
    shell->timer = 2;
    shell->explosion = AddExplosion(b.go, 3, 600);
    return b.go;
}

}  // namespace

const std::vector<std::string>& ShellTemplates::Ids() {
    static const std::vector<std::string> ids{kGrenade};
    return ids;
}

void ShellTemplates::Register() {
    engine::Templates::Register(kGrenade, Grenade);
}

}  // namespace qel
