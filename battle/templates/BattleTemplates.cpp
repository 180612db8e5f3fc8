#include "battle/templates/BattleTemplates.h"

#include "battle/abilities/Abilities.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/scenes/LevelGeometry.h"
#include "battle/templates/ShellTemplates.h"
#include "battle/trenches/OnTrenchObject.h"
#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "combat/templates/CombatTemplates.h"
#include "core/pool/PrefabComponent.h"
#include "core/registry/IDComponent.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace qel {
namespace {

engine::Color TeamlessColor(int personageId) {
    // A colour of its own per soldier; team colours come with the battle view.
    const float hue = static_cast<float>(personageId % 7) / 7.0f;
    return engine::Color(0.35f + 0.5f * hue, 0.45f, 0.85f - 0.5f * hue, 1.0f);
}

// The walker's agent at the root (the personage's feet): slow enough that a walk along a
// few points reads as a walk, as wide as the personage's capsule so neighbours give way.
engine::NavMeshAgent* AddWalkingAgent(engine::GameObject* go) {
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->setSpeed(3);
    agent->setAcceleration(12);
    agent->setAngularSpeed(540);
    agent->setRadius(0.35f);
    agent->setHeight(1.8f);
    agent->setAvoidancePriority(TrenchMoveComponent::StandingPriority);
    return agent;
}

engine::GameObject* BuildPersonage(engine::Transform* parent, int personageId) {
    JointedBody rig = LevelGeometry::Personage("Personage", {0, 0, 0}, TeamlessColor(personageId), parent);
    auto* go = rig.root;
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = BattleTemplates::PersonageTemplateId(personageId);
    prefab->CanPool = false;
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
    hand->transform()->setLocalPosition({0.35f, 1.7f, 0.2f});
    thrower->shellHand = hand->transform();
    go->AddComponent<TrenchMoveComponent>();
    go->AddComponent<OnTrenchObject>()->Type = OnTrenchObjectType::Personage;
    go->AddComponent<InGamePersonage>();
    CombatTemplates::AddUnitViews(go);
    return go;
}

}  // namespace

const std::vector<int>& BattleTemplates::PersonageIds() {
    static const std::vector<int> ids{168, 173, 176, 184, 186, 188};
    return ids;
}

std::string BattleTemplates::PersonageTemplateId(int personageId) { return std::to_string(personageId) + "0000000001"; }

void BattleTemplates::Register() {
    for (int id : PersonageIds())
        engine::Templates::Register(PersonageTemplateId(id), [id](engine::Transform* parent) { return BuildPersonage(parent, id); });
    ShellTemplates::Register();
}

}  // namespace qel
