/*
 * Registers two poolable objects that work as a pair: a pickup made of a flat disc with a floating
 * label, and a short particle burst. The pickup refers to the burst by template id and not by
 * pointer, so both have to be registered for the effect to be found when the buff is taken.
 */
#include "battle/templates/BuffTemplates.h"

#include "battle/buffs/OnTrenchBuff.h"
#include "battle/props/AlwaysLookAtCamera.h"
#include "battle/trenches/OnTrenchObject.h"
#include "combat/projectiles/AutoDestroy.h"
#include "core/pool/PrefabComponent.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {

using engine::Color;
using engine::GameObject;

// No Health is added, so OnTrenchObject finds none in its Awake and sets up no death handler.
// Leaving the point has to be triggered from elsewhere.
GameObject* AimBuff(engine::Transform* parent) {
    auto* go = GameObject::Create("AimBuff", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = BuffTemplates::kAimBuff;
    prefab->CanPool = true;
    auto* onTrench = go->AddComponent<OnTrenchObject>();
    onTrench->Type = OnTrenchObjectType::Buff;
    auto* buff = go->AddComponent<OnTrenchBuff>();
    buff->onTrenchObject = onTrench;
    buff->onActivateParticle = PrefabRef(BuffTemplates::kAimBuffPickup);
    buff->spawnSound = "BuffSpawn";
    buff->activateSound = "BuffPickup";

    auto* disc = GameObject::Create("view", go->transform());
    auto* mr = disc->AddComponent<engine::MeshRenderer>();
    mr->shape = engine::PrimitiveType::Cylinder;
    mr->size = {0.9f, 0.03f, 0.9f};
    mr->offset = {0, 0.03f, 0};
    // Unlit, so the disc keeps its colour whatever the scene's lighting.
    mr->material.unlit = true;
    mr->SetColor(Color(0.25f, 0.85f, 1.0f, 1));

    // The label is its own child so that it can turn to the camera without turning the disc or the
    // trench object.
    auto* label = GameObject::Create("Label", go->transform());
    label->transform()->setLocalPosition({0, 2.3f, 0});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "AIM";
    text->textColor = Color(0.25f, 0.85f, 1.0f, 1);
    text->characterSize = 0.4f;
    text->sortingOrder = 5;
    label->AddComponent<AlwaysLookAtCamera>();
    buff->nameText = text;
    return go;
}

GameObject* AimBuffPickup(engine::Transform* parent) {
    auto* go = GameObject::Create("AimBuffPickup", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = BuffTemplates::kAimBuffPickup;
    prefab->CanPool = true;
    auto* burst = go->AddComponent<engine::ParticleSystem>();
    burst->burstCount = 20;
    burst->startColor = Color(0.3f, 0.9f, 1.0f, 1);
    burst->startSpeed = 2.5f;
    burst->gravityModifier = -0.2f;  // sparkles rise
    // The burst ends its own life after 1.5 seconds, so whoever spawns it need not keep track of
    // it.
    go->AddComponent<AutoDestroy>()->destroyTime = 1.5f;
    return go;
}

}  // namespace

void BuffTemplates::Register() {
    engine::Templates::Register(kAimBuff, AimBuff);
    engine::Templates::Register(kAimBuffPickup, AimBuffPickup);
}

}  // namespace qel
