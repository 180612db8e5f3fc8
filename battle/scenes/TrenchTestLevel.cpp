/*
 * Assembles a fixed battlefield in code instead of loading a saved scene. Register hands Build to
 * the scene manager under the scene name, and Build creates the objects through LevelGeometry,
 * then adds the blast target components and the charge's settings. The positions depend on each
 * other: the charge, the barricade and the three rigs are placed so that one blast meets both open
 * and covered bodies. Nothing is stored here, so Charge searches the scene.
 */
#include "battle/scenes/TrenchTestLevel.h"

#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/scenes/LevelGeometry.h"
#include "combat/animation/AnimatorHolder.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"

namespace qel {

using engine::GameObject;
using engine::LayerMask;
using engine::Vector3;

namespace {

// The rig's own body goes to the ragdoll component, which also needs the holder and hit
// components, so these are linked here by hand.
void Personage(const std::string& name, const Vector3& feet, const engine::Color& color) {
    JointedBody rig = LevelGeometry::Personage(name, feet, color);
    rig.root->AddComponent<engine::Animator>()->setRuntimeAnimatorController(
        engine::AnimationLibrary::Controller("Personage"));
    auto* holder = rig.root->AddComponent<AnimatorHolder>();
    auto* ragdoll = rig.root->AddComponent<MayExplodeRagdoll>();
    ragdoll->rb = rig.body;
    ragdoll->height = 1.8f;
    ragdoll->width = 0.7f;
    ragdoll->animatorHolder = holder;
    auto* hit = rig.root->AddComponent<HittedRagdoll>();
    ragdoll->hittedRagdoll = hit;
}

}  // namespace

void TrenchTestLevel::Register() { engine::SceneManager::Register(kSceneName, [] { Build(); }); }

void TrenchTestLevel::Build() {
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 9, -15});
    cam->transform()->LookAt({0, 0.5f, 2});
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.55f, 0.72f, 0.9f, 1.0f);
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();

    LevelGeometry::Ground({0, 0, 0}, 40, 30);
    // Each trench: a floor strip behind a parapet on the wall layer.
    for (int side = 0; side < 2; ++side) {
        // Side 0 lies at negative z and side 1 mirrors it. Each wall is 1.5 nearer the middle than
        // its floor, so it stands between the trench and the charge.
        float z = side == 0 ? -7.0f : 7.0f;
        float front = side == 0 ? -5.5f : 5.5f;
        LevelGeometry::Wall(side == 0 ? "Trench0Wall" : "Trench1Wall", {0, 0, front}, {14, 1.1f, 0.5f});
        PieceLook floor;
        floor.color = engine::Color(0.45f, 0.36f, 0.26f, 1.0f);
        floor.walkable = true;
        floor.area = 3 + side;
        // The strip is 14 wide and 2 deep, so side 0 covers z from -8 to -6. It sits 0.01 above
        // the ground so the two surfaces do not coincide.
        LevelGeometry::StaticMesh(side == 0 ? "Trench0Floor" : "Trench1Floor", {0, 0.01f, z},
                                  {{-7, 0, -1}, {7, 0, -1}, {7, 0, 1}, {-7, 0, 1}}, {0, 2, 1, 0, 3, 2},
                                  LayerMask::Default, floor);
    }
    PieceLook barricade;
    barricade.color = engine::Color(0.35f, 0.3f, 0.28f, 1.0f);
    // The line from the charge to Hidden crosses z 2.25 at about x 2.06, inside the barricade's
    // span of 1.8 to 4.2. Moving any of the three can open that line.
    LevelGeometry::StaticBox("Barricade", {3, 1.25f, 2.5f}, {2.4f, 2.5f, 0.5f}, engine::Quaternion(1, 0, 0, 0),
                             LayerMask::Wall, barricade);

    Personage("Visible0", {-2, 0, 1.5f}, engine::Color(0.75f, 0.2f, 0.2f, 1.0f));
    Personage("Visible1", {-0.5f, 0, 2.5f}, engine::Color(0.2f, 0.35f, 0.8f, 1.0f));
    // About 4.4 from the charge and so inside its radius of 6: distance alone does not spare this
    // rig.
    Personage("Hidden", {3, 0, 3.6f}, engine::Color(0.3f, 0.6f, 0.25f, 1.0f));

    auto* charge = GameObject::Create("Charge");
    charge->transform()->setPosition({0.5f, 0.3f, 0});
    auto* e = charge->AddComponent<Explosion>();
    e->radius = 6;
    e->force = 2000;
    e->layerMask = LayerMask::GetMask({"MainCharacterLayer", "ExplosionInteraction"});
    // Differs from the mask above only by Wall, the barricade's layer.
    e->raycastLayerMask = LayerMask::GetMask({"Wall", "ExplosionInteraction", "MainCharacterLayer"});
    auto* fx = charge->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    e->effect = fx;
}

Explosion* TrenchTestLevel::Charge() { return engine::Find::ObjectOfType<Explosion>(); }

}  // namespace qel
