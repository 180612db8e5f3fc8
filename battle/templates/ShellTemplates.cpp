/*
 * Assembles each kind of shell in layers. ShellBody makes the physical object and its drawn child,
 * AddShell puts the behaviour on top and links it to that body, and AddExplosion adds blast values
 * with a particle effect. The order is fixed, because AddShell reads the ShellParameters that
 * ShellBody added. Shells that release others either carry them as inactive children or refer to
 * them by template id, and in the second case the released kind must be registered too.
 */
#include "battle/templates/ShellTemplates.h"

#include "battle/explosions/Explosion.h"
#include "battle/props/TrailFix.h"
#include "battle/shells/AutoTrenchShell.h"
#include "battle/shells/BouncingSubShells.h"
#include "battle/shells/DefaultShell.h"
#include "battle/shells/SeparatingShell.h"
#include "battle/shells/StickyShell.h"
#include "battle/shells/ShellParameters.h"
#include "core/pool/PrefabComponent.h"
#include "engine/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Renderers.h"

#include <glm/gtc/quaternion.hpp>

namespace qel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The bodies explosions find, and what blocks their sight.
int FoundLayers() { return engine::LayerMask::GetMask({"ExplosionInteraction", "MainCharacterLayer"}); }
// "Wall" is in this mask and not in the one above: a wall can stop a blast's ray but is not itself
// looked up as a body to hit. The shelter's sandbags are on that layer for this reason.
int RayLayers() { return engine::LayerMask::GetMask({"ExplosionInteraction", "MainCharacterLayer", "Wall"}); }

// Passed from ShellBody to the later steps so that they need not search for the drawn child by
// name.
struct Body {
    GameObject* go = nullptr;
    engine::Transform* view = nullptr;
};

// The physical shell every kind shares; a shell carried inside another has no template id.
Body ShellBody(const std::string& name, const std::string& templateId, float radius, const Color& color,
               engine::Transform* parent) {
    Body out;
    out.go = GameObject::Create(name, parent);
    // CanPool is not set here, unlike in the other template builders, so PrefabComponent's default
    // decides whether shells are pooled.
    if (!templateId.empty()) out.go->AddComponent<PrefabComponent>()->UniqueId = templateId;
    auto* body = out.go->AddComponent<engine::Rigidbody>();
    body->setMass(1);
    body->setDrag(0);
    body->setAngularDrag(4);  // a landed shell rolls to a stop near where it fell
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto* sphere = out.go->AddComponent<engine::SphereCollider>();
    sphere->setRadius(radius);
    sphere->setBounciness(0.35f);
    // Gathers the body and the collider in one place for the shell behaviours. AddShell fetches it
    // with GetComponent, so it must exist before that call.
    auto* params = out.go->AddComponent<ShellParameters>();
    params->rb = body;
    params->collider = sphere;
    auto* view = GameObject::Create("view", out.go->transform());
    auto* mr = view->AddComponent<engine::MeshRenderer>();
    mr->shape = engine::PrimitiveType::Sphere;
    // The mesh takes a diameter and the collider a radius: a grenade of radius 0.15 is drawn 0.3
    // wide, so the ball seen is the ball that collides.
    mr->size = Vector3(radius * 2);
    mr->SetColor(color);
    out.view = view->transform();
    return out;
}

// The radius and force come from the caller, while the full-damage zone and the layer masks are
// the same for every blast, so an edit to those changes all shells at once.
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
    // The effect must wait for the blast; with playOnAwake on, it would burst as soon as the shell
    // appears.
    effect->playOnAwake = false;
    effect->burstCount = 24;
    // The particles' speed follows the blast's reach: radius 3 gives 4.5, radius 1.6 gives 2.4, so
    // a larger blast also looks larger.
    effect->startSpeed = radius * 1.5f;
    blast->effect = effect;
    return blast;
}

// Works for any behaviour with view, parameters and the two hand fields. It returns the concrete
// type, so each builder can go on to set fields that only its own kind has.
template <class T>
T* AddShell(const Body& b) {
    auto* shell = b.go->AddComponent<T>();
    shell->view = b.view;
    shell->parameters = b.go->GetComponent<ShellParameters>();
    shell->handPosition = {0, 0, 0};
    // The scalar part comes first, so this is the identity: the shell sits in the hand unrotated.
    shell->handRotation = engine::Quaternion(1, 0, 0, 0);
    return shell;
}

// A piece another shell releases: a timer shell dealing the ability's additional damage,
// stopped by the first body it touches.
DefaultShell* AddPiece(const Body& b, float timer, float blastRadius, float blastForce,
                       const std::string& sound = "Explosion") {
    // ShellType is not set here and keeps DefaultShell's own value. Callers that want other sounds
    // or timings must change them after this call, as TrenchFireSpark does.
    auto* shell = AddShell<DefaultShell>(b);
    shell->IsMainShell = false;
    // Pieces are released, not thrown by hand, so they must not repeat the throw sound.
    shell->throwSound.clear();
    shell->hitSound = "NadeHit";
    shell->interactionWithEnemy = EnemyInteraction::Stop;
    shell->timer = timer;
    shell->explosion = AddExplosion(b.go, blastRadius, blastForce, sound);
    return shell;
}

// The plain timed shell: it only slows on touching an enemy, where a piece stops, and its timer is
// 2.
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

// A bomblet of the cluster bomb: a short fuse once it lands.
GameObject* ClusterBomblet(engine::Transform* parent) {
    // Has a template of its own because the cluster bomb spawns it by id and does not carry it.
    Body b = ShellBody("ClusterBomblet", ShellTemplates::kClusterBomblet, 0.08f, Color(0.55f, 0.45f, 0.15f, 1), parent);
    AddPiece(b, 0.8f, 1.8f, 350);
    return b.go;
}

// No explosion is attached here; the blasts come from the five bomblets, each with radius 1.8 and
// force 350.
GameObject* ClusterBomb(engine::Transform* parent) {
    Body b = ShellBody("ClusterBomb", ShellTemplates::kClusterBomb, 0.18f, Color(0.45f, 0.35f, 0.12f, 1), parent);
    auto* shell = AddShell<BouncingSubShells>(b);
    shell->ShellType = ShellType::Timer;
    shell->interactionWithEnemy = EnemyInteraction::Slow;
    shell->activateSound = "NadeArm";
    shell->hitSound = "NadeHit";
    shell->smoothZeroRotationAfterThrow = true;
    shell->timer = 1.2f;
    shell->subShellsCount = 5;
    shell->subShellPrefab = PrefabRef(ShellTemplates::kClusterBomblet);
    shell->onSpawnShellSound = "ClusterPop";
    // The only particle system on this object, used for the release puff. It must not play on
    // awake, or it would show at the throw.
    auto* puff = b.go->AddComponent<engine::ParticleSystem>();
    puff->playOnAwake = false;
    puff->burstCount = 6;
    puff->startColor = Color(0.8f, 0.8f, 0.75f, 1);
    shell->onSpawnShellParticle = puff;
    return b.go;
}

// The split shell carries three shells that fan out ahead when it is tapped.
GameObject* SplitShell(engine::Transform* parent) {
    Body b = ShellBody("SplitShell", ShellTemplates::kSplitShell, 0.17f, Color(0.3f, 0.45f, 0.6f, 1), parent);
    auto* shell = AddShell<SeparatingShell>(b);
    shell->ShellType = ShellType::Contact;
    shell->interactionWithEnemy = EnemyInteraction::Stop;
    shell->hitSound = "NadeHit";
    shell->onTapSound = "ShellSplit";
    shell->HasTapLogic = true;
    shell->lookOnDirection = true;  // the pieces fan out along the flight
    // This goes into mainExplosion, the blast of the carrying shell; each piece below gets an
    // explosion of its own.
    shell->mainExplosion = AddExplosion(b.go, 2.6f, 500);
    // One piece straight ahead and one 25 degrees to either side, a fan of 50 degrees in all. The
    // angles are relative to the parent, so the fan turns with the shell.
    for (float yaw : {-25.0f, 0.0f, 25.0f}) {
        Body piece = ShellBody("SplitPiece", "", 0.1f, Color(0.35f, 0.55f, 0.7f, 1), b.go->transform());
        // angleAxis wants radians, hence the conversion, and a unit axis; Y is up, so the pieces
        // spread sideways and not in height.
        piece.go->transform()->setLocalRotation(glm::angleAxis(glm::radians(yaw), Vector3(0, 1, 0)));
        auto* child = AddPiece(piece, 0.6f, 2.0f, 400);
        // Asleep until the split: an active piece would have its own body and collider inside the
        // parent's. It is switched off last, once fully wired.
        piece.go->SetActive(false);
        shell->additionalShells.emplace_back(child);
    }
    return b.go;
}

GameObject* Mine(engine::Transform* parent) {
    Body b = ShellBody("Mine", ShellTemplates::kMine, 0.16f, Color(0.35f, 0.3f, 0.28f, 1), parent);
    auto* shell = AddShell<StickyShell>(b);
    shell->ShellType = ShellType::Contact;
    shell->customDestroyLogic = true;  // completes at its first look, stays armed
    shell->activateSound = "MineArm";
    shell->hitSound = "NadeHit";
    shell->explosion = AddExplosion(b.go, 3.0f, 700);
    // The mine keeps a ray mask of its own besides the explosion's. Both come from RayLayers, so
    // walls count for each.
    shell->raycastLayerMask = RayLayers();
    // The mark is a child object, so it follows the mine to wherever it comes to rest.
    auto* mark = GameObject::Create("GroundMark", b.go->transform());
    auto* projector = mark->AddComponent<engine::DecalProjector>();
    projector->size = {1.4f, 1.4f, 0.6f};
    projector->color = Color(1.0f, 0.15f, 0.1f, 1);
    projector->fadeFactor = 0;  // shown once it lands
    shell->projector = projector;
    return b.go;
}

// A spark of the trench fire: flies level along the trench and bursts at whatever it meets.
GameObject* TrenchFireSpark(engine::Transform* parent) {
    Body b = ShellBody("TrenchFireSpark", ShellTemplates::kTrenchFireSpark, 0.12f, Color(1.0f, 0.5f, 0.1f, 1), parent);
    // A timer of 0 leaves no fuse, so the spark does not linger as the cluster's bomblets do with
    // 0.8.
    auto* shell = AddPiece(b, 0, 1.6f, 320, "TrenchFire");
    // AddPiece has just set "NadeHit", so this has to come after it.
    shell->hitSound.clear();
    // On from its start: it is born beside walls it must not pass through.
    shell->colliderEnableOnStart = true;
    shell->enemyInteractionDelay = 0;
    auto* trail = b.go->AddComponent<engine::TrailRenderer>();
    trail->startColor = Color(1.0f, 0.6f, 0.1f, 1);
    // The end colour's alpha is 0, so the tail fades out instead of ending in a hard edge.
    trail->endColor = Color(1.0f, 0.2f, 0.0f, 0);
    // Sparks come back from the pool: their trail must not streak from the last fire.
    b.go->AddComponent<TrailFix>()->trailRenderer = trail;
    return b.go;
}

// Only the carrier: it gets no explosion here, and the fire is made of the sparks it spawns by
// template id.
GameObject* TrenchFire(engine::Transform* parent) {
    Body b = ShellBody("TrenchFire", ShellTemplates::kTrenchFire, 0.17f, Color(0.7f, 0.25f, 0.1f, 1), parent);
    auto* shell = AddShell<AutoTrenchShell>(b);
    shell->ShellType = ShellType::Contact;
    shell->activateSound = "NadeArm";
    shell->hitSound = "NadeHit";
    shell->subShellPrefab = PrefabRef(ShellTemplates::kTrenchFireSpark);
    return b.go;
}

}  // namespace

// Must name the same seven ids as Register. A new shell needs its constant, an entry here and a
// registration; the compiler will not notice if one is left out.
const std::vector<std::string>& ShellTemplates::Ids() {
    static const std::vector<std::string> ids{kGrenade, kClusterBomb, kClusterBomblet, kSplitShell,
                                              kMine,    kTrenchFire,  kTrenchFireSpark};
    return ids;
}

// The order does not matter to the shells that release others, since they hold ids and not the
// builders.
void ShellTemplates::Register() {
    engine::Templates::Register(kGrenade, Grenade);
    engine::Templates::Register(kClusterBomb, ClusterBomb);
    engine::Templates::Register(kClusterBomblet, ClusterBomblet);
    engine::Templates::Register(kSplitShell, SplitShell);
    engine::Templates::Register(kMine, Mine);
    engine::Templates::Register(kTrenchFire, TrenchFire);
    engine::Templates::Register(kTrenchFireSpark, TrenchFireSpark);
}

}  // namespace qel
