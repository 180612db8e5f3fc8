/*
 * Builds the objects a spell needs in flight, on the ground and on impact, and registers each
 * builder under its id. The builders start from Pooled, which makes the root a reusable object,
 * then add components and link them through their fields. What a TriggerHolder searches for, and
 * what it takes as walls, is set here by layer masks. The bounce carrier names the projectile by
 * template id, so no projectile is built along with it.
 */
#include "combat/templates/SpellTemplates.h"

#include "combat/projectiles/AutoDestroy.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileBounce.h"
#include "combat/projectiles/ProjectileZone.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/views/ParticleOnHitBehaviour.h"
#include "combat/zones/SpellZone.h"
#include "core/pool/PrefabComponent.h"
#include "engine/Templates.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderers.h"

namespace qel {

namespace {

// The mask is worked out from the layer names whenever a template is built, not during static
// initialisation, so the layer names are not needed before then.
int UnitLayers() { return engine::LayerMask::GetMask({"Default", "MainCharacterLayer"}); }
int WallLayers() { return engine::LayerMask::GetMask({"Wall"}); }

// The id passed in must be the constant that Register uses for the same builder, as nothing here
// compares the two.
engine::GameObject* Pooled(const char* id, const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = id;
    prefab->CanPool = true;
    return go;
}

// A sphere trigger on a kinematic body; its walls zone rides on the same body.
engine::GameObject* BuildProjectile(engine::Transform* parent) {
    auto* go = Pooled(SpellTemplates::kProjectile, "Projectile", parent);
    // Put on this layer so that ray queries that leave it out do not stop at a projectile.
    go->setLayer(engine::LayerMask::IgnoreRaycast);
    // Kinematic, so gravity and collisions do not push the projectile; its movement has to come
    // from code.
    go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->setRadius(SpellTemplates::kProjectileRadius);
    auto* walls = engine::GameObject::Create("Walls", go->transform());
    auto* wallSphere = walls->AddComponent<engine::SphereCollider>();
    wallSphere->setIsTrigger(true);
    // Half the hit radius, 0.15 against 0.3, so a projectile can fly closer past a wall than past
    // a unit before it touches.
    wallSphere->setRadius(SpellTemplates::kProjectileRadius / 2);
    auto* wallsHolder = walls->AddComponent<TriggerHolder>();
    wallsHolder->onlyActions = true;
    // Both masks are the walls here, because the wall itself is what this holder looks for. The
    // holders of the bounce carrier and the zone look for units and get the walls separately.
    wallsHolder->LayerMask = WallLayers();
    wallsHolder->WallsLayerMask = WallLayers();
    auto* projectile = go->AddComponent<Projectile>();
    projectile->collider = sphere;
    projectile->wallsTriggerHolder = wallsHolder;
    auto* body = go->AddComponent<engine::MeshRenderer>();
    body->shape = engine::PrimitiveType::Sphere;
    // The visible size is set apart from the collider radius; changing one does not change the
    // other.
    body->size = {0.25f, 0.25f, 0.25f};
    body->material.color = engine::Color(1, 0.85f, 0.3f, 1);
    return go;
}

engine::GameObject* BuildBounceCarrier(engine::Transform* parent) {
    auto* go = Pooled(SpellTemplates::kBounceCarrier, "BounceCarrier", parent);
    auto* search = go->AddComponent<TriggerHolder>();
    search->onlyActions = true;  // it searches only
    search->LayerMask = UnitLayers();
    search->WallsLayerMask = WallLayers();
    // An id rather than an object: the template it names has to be registered by the time a bounce
    // needs a projectile.
    go->AddComponent<ProjectileBounce>()->projectilePrefab = SpellTemplates::kProjectile;
    return go;
}

engine::GameObject* BuildZoneCarrier(engine::Transform* parent) {
    auto* go = Pooled(SpellTemplates::kZoneCarrier, "ZoneCarrier", parent);
    // Unlike the projectile, this carrier gets no collider, body or TriggerHolder, so it gives no
    // trigger contacts of its own on the way.
    go->AddComponent<ProjectileZone>()->height = SpellTemplates::kZoneArcHeight;
    auto* body = go->AddComponent<engine::MeshRenderer>();
    body->shape = engine::PrimitiveType::Sphere;
    body->size = {0.4f, 0.4f, 0.4f};
    body->material.color = engine::Color(0.35f, 0.35f, 0.3f, 1);
    return go;
}

engine::GameObject* BuildZone(engine::Transform* parent) {
    auto* go = Pooled(SpellTemplates::kZone, "SpellZone", parent);
    auto* zone = go->AddComponent<SpellZone>();
    auto* search = go->AddComponent<TriggerHolder>();
    search->onlyActions = true;
    search->LayerMask = UnitLayers();
    search->WallsLayerMask = WallLayers();
    zone->triggerHolder = search;
    // Circle and cone are both built for each zone and neither is switched off here. SpellZone
    // gets a link to each and to their container, so the shapes can be handled singly or together.
    auto* views = engine::GameObject::Create("Views", go->transform());
    zone->viewsContainer = views;
    auto* circle = engine::GameObject::Create("Circle", views->transform())->AddComponent<engine::SpriteRenderer>();
    circle->sprite = "ZoneCircle";
    circle->tint = engine::Color(1, 0.3f, 0.2f, 0.5f);
    // A sprite stands upright by default; a quarter turn about the x axis lays it flat on the
    // ground.
    circle->transform()->setLocalEulerAngles({90, 0, 0});
    zone->circleZone = circle;
    auto* cone = engine::GameObject::Create("Cone", views->transform())->AddComponent<engine::SpriteRenderer>();
    cone->sprite = "ZoneCone";
    cone->tint = engine::Color(1, 0.3f, 0.2f, 0.5f);
    cone->transform()->setLocalEulerAngles({90, 0, 0});
    zone->coneZone = cone;
    // The text hangs from the root and not from Views, so hiding the shapes does not hide it.
    auto* timer = engine::GameObject::Create("Timer", go->transform());
    timer->transform()->setLocalPosition({0, 1.5f, 0});
    auto* text = timer->AddComponent<engine::TextMesh>();
    text->characterSize = 0.5f;
    zone->timerText = text;
    return go;
}

// Rides on a carrier; when the carrier ends, its sparks stop and it leaves half a second later.
engine::GameObject* BuildTrailView(engine::Transform* parent) {
    auto* go = Pooled(SpellTemplates::kTrailView, "SpellTrail", parent);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->loop = true;
    auto* glow = engine::GameObject::Create("Glow", go->transform());
    auto* glowBody = glow->AddComponent<engine::MeshRenderer>();
    glowBody->shape = engine::PrimitiveType::Sphere;
    glowBody->size = {0.35f, 0.35f, 0.35f};
    auto* onHit = go->AddComponent<ParticleOnHitBehaviour>();
    // The emitter and the glow go into separate lists: particles already in the air can die out
    // after a stop, but a mesh has to be disabled to vanish.
    onHit->particleToStopOnHit.emplace_back(particles);
    onHit->objectsToDisableOnHit.emplace_back(glow);
    // Pooled has already added this component to the root, so the lookup finds it.
    onHit->prefabComponent = go->GetComponent<PrefabComponent>();
    onHit->destroyTimeAfterHit = 0.5f;
    return go;
}

engine::GameObject* BuildHitBurstView(engine::Transform* parent) {
    auto* go = Pooled(SpellTemplates::kHitBurstView, "SpellHit", parent);
    go->AddComponent<engine::ParticleSystem>();
    // Gives the burst its own end after a time of 1, so whoever spawns it need not keep hold of
    // it.
    go->AddComponent<AutoDestroy>()->destroyTime = 1;
    return go;
}

}  // namespace

// The builders are handed over as functions and not called here. A new template needs an id
// constant, a builder that passes that constant to Pooled, and a line in this list.
void SpellTemplates::Register() {
    engine::Templates::Register(kProjectile, &BuildProjectile);
    engine::Templates::Register(kBounceCarrier, &BuildBounceCarrier);
    engine::Templates::Register(kZoneCarrier, &BuildZoneCarrier);
    engine::Templates::Register(kZone, &BuildZone);
    engine::Templates::Register(kTrailView, &BuildTrailView);
    engine::Templates::Register(kHitBurstView, &BuildHitBurstView);
}

}  // namespace qel
