/*
 * Fills the engine's template registry with builders, keyed by template id, for everything a
 * battle spawns. A personage builder starts from a jointed rig made by LevelGeometry and adds
 * components to its root, then wires the ones that need each other by pointer. The shelter builder
 * puts its colliders and drawn boxes on child objects under one kinematic body. Register is the
 * single entry point: it adds these builders and then calls the shell, buff, building and marker
 * sets. It has to run before anything asks for one of these ids.
 */
#include "battle/templates/BattleTemplates.h"
#include "battle/templates/MarkerTemplates.h"

#include "battle/abilities/Abilities.h"
#include "battle/abilities/Shelter.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/explosions/MayExplode.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/scenes/LevelGeometry.h"
#include "battle/templates/BuffTemplates.h"
#include "battle/templates/BuildingTemplates.h"
#include "battle/templates/ShellTemplates.h"
#include "battle/trenches/OnTrenchObject.h"
#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "combat/stats/CharacteristicsPowerMultiplier.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/templates/UnitTemplates.h"
#include "combat/views/HealthBarColor.h"
#include "core/pool/PrefabComponent.h"
#include "core/registry/IDComponent.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {

// The remainder picks one of seven steps from blue towards red. The six ids in PersonageIds leave
// 0, 5, 1, 2, 4 and 6, so no two of them share a colour; a new id with the same remainder as an
// existing one would.
engine::Color TeamlessColor(int personageId) {
    // A colour of its own per soldier; team colours come with the battle view.
    const float hue = static_cast<float>(personageId % 7) / 7.0f;
    // Green stays fixed while red and blue move in opposite directions: 168 has hue 0 and gives
    // (0.35, 0.45, 0.85), 188 has hue 6/7 and gives about (0.78, 0.45, 0.42).
    return engine::Color(0.35f + 0.5f * hue, 0.45f, 0.85f - 0.5f * hue, 1.0f);
}

// The walker's agent at the root (the personage's feet): slow enough that a walk along a
// few points reads as a walk, as wide as the personage's capsule so neighbours give way.
engine::NavMeshAgent* AddWalkingAgent(engine::GameObject* go) {
    // The radius is half the 0.7 width, and the height equals the 1.8 height, that BuildPersonage
    // gives the ragdoll. Change these sizes together.
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->setSpeed(3);
    agent->setAcceleration(12);
    agent->setAngularSpeed(540);
    agent->setRadius(0.35f);
    agent->setHeight(1.8f);
    agent->setAvoidancePriority(TrenchMoveComponent::StandingPriority);
    return agent;
}

// Everything sits on the rig's root, so components can find each other with GetComponent. The
// animator holder and the agent are made before the ragdoll because it takes pointers to both.
engine::GameObject* BuildPersonage(engine::Transform* parent, int personageId) {
    JointedBody rig = LevelGeometry::Personage("Personage", {0, 0, 0}, TeamlessColor(personageId), parent);
    auto* go = rig.root;
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = BattleTemplates::PersonageTemplateId(personageId);
    prefab->CanPool = false;
    // The numeric entity id goes here, while PrefabComponent carries the longer template string
    // made from the same number.
    go->AddComponent<IDComponent>()->ID = personageId;
    go->AddComponent<Characteristics>();
    go->AddComponent<Health>();
    go->AddComponent<EffectReceiver>();
    go->AddComponent<SpellCaster>();
    go->AddComponent<engine::Animator>()->setRuntimeAnimatorController(
        engine::AnimationLibrary::Controller("Personage"));
    go->AddComponent<AnimationEventsHandler>();
    auto* holder = go->AddComponent<AnimatorHolder>();
    auto* agent = AddWalkingAgent(go);
    auto* ragdoll = go->AddComponent<MayExplodeRagdoll>();
    ragdoll->rb = rig.body;
    ragdoll->height = 1.8f;
    ragdoll->width = 0.7f;
    ragdoll->animatorHolder = holder;
    ragdoll->agent = agent;
    ragdoll->hittedRagdoll = go->AddComponent<HittedRagdoll>();
    go->AddComponent<Abilities>();
    go->AddComponent<PersonageActionModes>();
    auto* thrower = go->AddComponent<PersonageThrowManager>();
    auto* hand = engine::GameObject::Create("ShellHand", go->transform());
    // Just under the top of the 1.8 high body and off to one side, where the thrower holds its
    // shell.
    hand->transform()->setLocalPosition({0.35f, 1.7f, 0.2f});
    thrower->shellHand = hand->transform();
    go->AddComponent<TrenchMoveComponent>();
    // OnTrenchObject looks up Health in its Awake to leave the point on death, so Health is
    // already on the object by now.
    go->AddComponent<OnTrenchObject>()->Type = OnTrenchObjectType::Personage;
    go->AddComponent<InGamePersonage>();
    CombatTemplates::AddUnitViews(go);
    // Takes the first part of the rig, so the rig must come back with at least one part.
    UnitTemplates::AddDeathStaging(go, rig.parts.front()->gameObject());
    return go;
}

// A box collider with its drawn box on a child, so the root's body takes it into its compound.
void ShelterBox(const std::string& name, engine::GameObject* root, const engine::Vector3& centre,
                const engine::Vector3& size, const engine::Color& color) {
    // The offset is on the child's transform, not on the collider or the mesh, so one position
    // moves both. They also share one size, which keeps what is drawn equal to what blocks.
    auto* go = engine::GameObject::Create(name, root->transform());
    go->setLayer(engine::LayerMask::Wall);
    go->transform()->setLocalPosition(centre);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    auto* draw = go->AddComponent<engine::MeshRenderer>();
    draw->shape = engine::PrimitiveType::Box;
    draw->size = size;
    draw->SetColor(color);
}

// Sandbag walls on both sides of the point it stands on, on "Wall" so they block an
// explosion's line of sight, open at the top so a shell dropped inside still hurts. It is
// no navigation source: building one must not rebuild the scene's mesh mid-battle.
engine::GameObject* BuildShelter(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Shelter", parent);
    go->setLayer(engine::LayerMask::Wall);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = BattleTemplates::kShelterTemplate;
    prefab->CanPool = false;
    // The id is 191, the number the shelter's template string also begins with.
    go->AddComponent<IDComponent>()->ID = BattleTemplates::kShelterBuilding;
    go->AddComponent<Characteristics>();
    auto* health = go->AddComponent<Health>();
    health->UnitHeight = 1.3f;
    auto* multiplier = go->AddComponent<CharacteristicsPowerMultiplier>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic, so forces do not push the walls around, yet the child colliders still belong to
    // one body that the blast component can refer to.
    body->setIsKinematic(true);
    const engine::Color sand(0.72f, 0.64f, 0.45f, 1.0f);
    // A centre at 0.65 with a height of 1.3 puts the wall's foot at 0 and its top at 1.3, the
    // height also given to the health and the blast. In depth it runs from 0.575 to 0.925, so 1.15
    // stays free between the two walls.
    ShelterBox("Front", go, {0, 0.65f, 0.75f}, {1.8f, 1.3f, 0.35f}, sand);
    ShelterBox("Back", go, {0, 0.65f, -0.75f}, {1.8f, 1.3f, 0.35f}, sand);
    auto* blast = go->AddComponent<MayExplode>();
    blast->rb = body;
    blast->health = health;
    blast->freeze = true;
    blast->blockDamage = true;
    blast->height = 1.3f;
    blast->width = 1.8f;
    go->AddComponent<OnTrenchObject>()->Type = OnTrenchObjectType::Shelter;
    auto* shelter = go->AddComponent<Shelter>();
    shelter->powerMultiplier = multiplier;
    // The broken sandbags, let go when it dies.
    auto* pieces = engine::GameObject::Create("Pieces", go->transform());
    // The bags land at x = -0.6, -0.2, 0.2 and 0.6. Even ones lie at the back wall and odd ones at
    // the front, so both walls leave debris.
    for (int i = 0; i < 4; ++i) {
        const float x = -0.6f + 0.4f * static_cast<float>(i);
        LevelGeometry::DynamicBox("Bag" + std::to_string(i), {x, 0.3f, (i % 2) ? 0.75f : -0.75f}, {0.35f, 0.25f, 0.3f},
                                  5, engine::LayerMask::Default, sand, pieces->transform());
    }
    // Switched off only after the bags are under it, so one call on the parent covers all four.
    pieces->SetActive(false);
    shelter->partsGO = pieces;
    shelter->healthBar = CombatTemplates::AddUnitViews(go).bar;
    return go;
}

}  // namespace

// Register makes one template per id listed here. The list is a function-local static, so the
// returned reference stays valid for the rest of the program.
const std::vector<int>& BattleTemplates::PersonageIds() {
    static const std::vector<int> ids{168, 173, 176, 184, 186, 188};
    return ids;
}

// 168 becomes "1680000000001". The shell, buff and shelter ids have the same shape, so a personage
// numbered 170, 171 or 191 would get the same string as the grenade, the aim buff or the shelter.
std::string BattleTemplates::PersonageTemplateId(int personageId) { return std::to_string(personageId) + "0000000001"; }

void BattleTemplates::Register() {
    // The id is captured by value because the builder runs later, when the loop variable is gone.
    for (int id : PersonageIds())
        engine::Templates::Register(PersonageTemplateId(id), [id](engine::Transform* parent) { return BuildPersonage(parent, id); });
    engine::Templates::Register(kShelterTemplate, [](engine::Transform* parent) { return BuildShelter(parent); });
    // The grenade is registered in here under ShellTemplates::kGrenade.
    // BattleTemplates::kGrenadeTemplate repeats the same literal, so the two must change together.
    ShellTemplates::Register();
    BuffTemplates::Register();
    BuildingTemplates::Register();
    MarkerTemplates::Register();
}

}  // namespace qel
