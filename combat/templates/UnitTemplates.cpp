/*
 * Assembles battle units, their arrow and their death burst in code, component by component, and
 * registers the builders by template id. A UnitBuild drives Build: the root gets its components
 * first, then the links between them, then a child object for the target search. Links are plain
 * pointers between parts of the same unit, so whatever is linked must be added before the line
 * that stores it. Register ties it together by giving each entry of SummonBuilds a builder that
 * calls Build. AddDeathStaging works on a finished unit and needs its Health to be there already.
 */
#include "combat/templates/UnitTemplates.h"

#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/feedback/UnitDeathAnimation.h"
#include "combat/projectiles/AutoArrow.h"
#include "combat/projectiles/AutoDestroy.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/units/HeightMoveMechanic.h"
#include "combat/units/MeleUnit.h"
#include "combat/units/MeleeUnitNavMeshPriority.h"
#include "combat/units/NavMeshMove.h"
#include "combat/units/RangeUnit.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/UnitSpellUse.h"
#include "combat/units/behaviour/DelayUnitBattleBehaviourAction.h"
#include "combat/units/behaviour/DontMoveUnitBattleBehaviourAction.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "combat/units/summons/SummonedUnit.h"
#include "combat/units/behaviour/AfterBattleBehaviourGoToStartPosition.h"
#include "combat/units/behaviour/AfterBattleBehaviourStop.h"
#include "core/pool/PrefabComponent.h"
#include "core/registry/IDComponent.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderers.h"

namespace qel {

namespace {
// Makes a coloured shape as a child, placed relative to its parent. The size goes to the renderer
// and not to the transform's scale, so parts hung below it keep their own measures: the weapon's
// 0.35 offset under the body stays 0.35 whatever the unit's width.
engine::GameObject* Part(const char* name, engine::Transform* parent, engine::Vector3 at, engine::PrimitiveType shape,
                         engine::Vector3 size, engine::Color color) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->material.color = color;
    return go;
}
}  // namespace

// The order of the blocks matters. The capsule comes before the receiver, the mover before the
// health link, and the caster before the behaviours that store it.
engine::GameObject* UnitTemplates::Build(const UnitBuild& b, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(b.ranged ? "RangeUnit" : "MeleUnit", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = b.templateId;
    prefab->CanPool = false;
    go->AddComponent<IDComponent>()->ID = b.entityId;
    go->AddComponent<Characteristics>();
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    // With the default width of 0.8 the radius is 0.4. A height of 1.6 centred at 0.8 spans 0 to
    // 1.6, so the unit's origin lies at its feet.
    capsule->setRadius(b.width / 2);
    capsule->setHeight(1.6f);
    capsule->setCenter({0, 0.8f, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic, so that gravity and collision forces do not compete with the navigation agent for
    // the unit's position.
    body->setIsKinematic(true);
    auto* receiver = go->AddComponent<EffectReceiver>();
    receiver->collider = capsule;
    auto* health = go->AddComponent<Health>();
    // Health repeats the capsule's width and height as its own numbers; a change to the capsule
    // must be made here too.
    health->UnitWidth = b.width;
    health->UnitHeight = 1.6f;

    // The visible body: the animator's bones "Body" and "Weapon".
    auto* view = Part("Body", go->transform(), {0, 0.8f, 0}, engine::PrimitiveType::Capsule, {b.width, 0.8f, b.width},
                      b.color);
    // Must stay the first child made under the body, as the ranged branch below picks up its bow
    // by child index 0. A bow is a tall thin box (0.8 along y), a melee weapon a long one (0.7
    // along z).
    Part("Weapon", view->transform(), {0.35f, 0.1f, 0.2f}, engine::PrimitiveType::Box,
         b.ranged ? engine::Vector3(0.06f, 0.8f, 0.1f) : engine::Vector3(0.08f, 0.08f, 0.7f),
         engine::Color(0.45f, 0.35f, 0.25f, 1));
    go->AddComponent<engine::Animator>()->setRuntimeAnimatorController(engine::AnimationLibrary::Controller(kController));
    go->AddComponent<AnimationEventsHandler>();
    auto* holder = go->AddComponent<AnimatorHolder>();

    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->setRadius(b.width / 2);
    agent->setSpeed(b.agentSpeed);
    // Both kinds of unit start at this priority, but only melee units also get the component that
    // holds this agent.
    agent->setAvoidancePriority(MeleeUnitNavMeshPriority::DEFAULT_PRIORITY);
    auto* move = go->AddComponent<NavMeshMove>();
    health->move = move;

    // Stays null for a unit without spellCaster; the spell use and the behaviour further down both
    // depend on it.
    SpellCaster* caster = nullptr;
    if (b.spellCaster) {
        go->AddComponent<TriggerHolder>();
        caster = go->AddComponent<SpellCaster>();
        health->spellCaster = caster;
    }

    BattleUnitBase* unit = nullptr;
    // The two kinds exclude each other. heightMechanic is read in the melee branch only, so
    // setting it on a ranged build has no effect.
    if (b.ranged) {
        auto* ranged = go->AddComponent<RangeUnit>();
        ranged->range = b.range;
        auto* arrow = Part("ArrowInHand", view->transform(), {0.3f, 0.4f, 0.3f}, engine::PrimitiveType::Box,
                           {0.03f, 0.03f, 0.6f}, engine::Color(0.8f, 0.75f, 0.6f, 1));
        // Inactive from the start, so a newly built archer shows no arrow in its hand.
        arrow->SetActive(false);
        ranged->arrow = arrow;
        // Child 0 is "Weapon" and child 1 "ArrowInHand". A part inserted under the body ahead of
        // the weapon would be taken for the bow.
        ranged->bow = view->transform()->GetChild(0)->gameObject();
        // Names the flying arrow by the id that Register uses for BuildArrow, so the two must go
        // on sharing the constant.
        ranged->arrowPrefab = PrefabRef(kArrowTemplate);
        unit = ranged;
    } else {
        auto* melee = go->AddComponent<MeleUnit>();
        auto* priority = go->AddComponent<MeleeUnitNavMeshPriority>();
        priority->unitBase = melee;
        priority->navMeshAgent = agent;
        if (b.heightMechanic) {
            // The mechanic and the unit point at each other, and the mechanic also needs the mover
            // and the animator holder made above.
            auto* height = go->AddComponent<HeightMoveMechanic>();
            height->move = move;
            height->unit = melee;
            height->animatorHolder = holder;
            melee->heightMoveMechanic = height;
        }
        unit = melee;
    }
    // spellUse without spellCaster adds nothing, as there would be no caster to link.
    if (caster && b.spellUse) go->AddComponent<UnitSpellUse>()->spellCaster = caster;
    // The factory runs once per built unit. A build with actions should also set spellCaster,
    // otherwise the behaviour is handed a null caster.
    if (b.actions) {
        auto* behaviour = go->AddComponent<UnitBattleBehaviour>();
        behaviour->spellCaster = caster;
        behaviour->actions = b.actions();
    }
    if (b.summoned) go->AddComponent<SummonedUnit>();
    (void)unit;

    // The search sits on a child because an object has a single layer: its trigger sphere needs
    // UnitSearch, while the body's capsule stays on the root's own layer.
    auto* searchObject = engine::GameObject::Create("Search", go->transform());
    searchObject->setLayer(engine::LayerMask::UnitSearch);
    auto* sphere = searchObject->AddComponent<engine::SphereCollider>();
    sphere->setIsTrigger(true);
    // Two separate distances: searchRadius sizes the trigger sphere, activeSearchRadius is only
    // handed to the search component. The defaults are 6 and 15.
    sphere->setRadius(b.searchRadius);
    auto* search = searchObject->AddComponent<SearchTarget>();
    search->activeSearchRadius = b.activeSearchRadius;

    // BattleUnitBase looks this component up by its base class. With None it finds nothing, and
    // the unit simply turns idle after a fight.
    switch (b.afterBattle) {
        case AfterBattleKind::Stop: go->AddComponent<AfterBattleBehaviourStop>(); break;
        case AfterBattleKind::GoToStartPosition: go->AddComponent<AfterBattleBehaviourGoToStartPosition>(); break;
        case AfterBattleKind::None: break;
    }
    CombatTemplates::AddUnitViews(go);
    return go;
}

// The view has the same size and colour as the archer's "ArrowInHand", so the arrow in flight
// matches the one held; change both together.
static engine::GameObject* BuildArrow(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Arrow", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = UnitTemplates::kArrowTemplate;
    prefab->CanPool = true;
    auto* autoArrow = go->AddComponent<AutoArrow>();
    autoArrow->view = Part("View", go->transform(), {0, 0, 0}, engine::PrimitiveType::Box, {0.03f, 0.03f, 0.6f},
                           engine::Color(0.8f, 0.75f, 0.6f, 1));
    return go;
}

static engine::GameObject* BuildDeathParticle(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("DeathBurst", parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = UnitTemplates::kDeathParticle;
    prefab->CanPool = true;
    go->AddComponent<engine::ParticleSystem>();
    // Ends the burst 1.5 seconds on; a longer particle effect needs a longer time here.
    go->AddComponent<AutoDestroy>()->destroyTime = 1.5f;
    return go;
}

// Without a Health on the unit the staging is still built but never bound to a death, so add the
// Health first.
void UnitTemplates::AddDeathStaging(engine::GameObject* unit, engine::GameObject* view) {
    auto* staging = unit->AddComponent<UnitDeathAnimation>();
    staging->needDeathAnimation = false;
    staging->needParticle = true;
    staging->viewGO = view;
    auto* outline = unit->AddComponent<engine::Outline>();
    outline->mode = engine::Outline::Mode::OutlineVisible;
    outline->color = engine::Color(0, 0, 0, 1);
    staging->outline = outline;
    // 0.9 high and centred at 0.45, so the stone stands on the ground at the unit's feet. The bar
    // hangs 0.15 above its centre, at a height of 0.6.
    auto* grave = Part("Grave", unit->transform(), {0, 0.45f, 0}, engine::PrimitiveType::Box, {0.5f, 0.9f, 0.15f},
                       engine::Color(0.5f, 0.5f, 0.52f, 1));
    Part("Bar", grave->transform(), {0, 0.15f, 0}, engine::PrimitiveType::Box, {0.8f, 0.12f, 0.15f},
         engine::Color(0.5f, 0.5f, 0.52f, 1));
    // Hidden while the unit lives; the bar is its child and goes with it.
    grave->SetActive(false);
    staging->graveObject = grave;
    if (auto* health = unit->GetComponent<Health>()) {
        // The handler holds a Ref and checks it when the death comes, so it does nothing if the
        // staging is gone by then. The staging is also the key its subscription is filed under.
        engine::Ref<UnitDeathAnimation> ref(staging);
        health->OnDeath.Add(staging, [ref](Health*) {
            if (auto* s = ref.get()) s->StartAnimation();
        });
    }
}

// Built once, on the first call, and kept for the rest of the program, so the returned reference
// stays valid.
const std::vector<UnitBuild>& UnitTemplates::SummonBuilds() {
    static const std::vector<UnitBuild> builds = [] {
        // Fields not set here keep UnitBuild's defaults: a search radius of 6, a speed of 3 and
        // Stop after battle.
        UnitBuild brawler;
        brawler.templateId = "5001000000001";
        brawler.entityId = 5001;
        brawler.spellCaster = true;
        brawler.spellUse = true;
        brawler.summoned = true;
        brawler.heightMechanic = true;
        brawler.color = engine::Color(0.55f, 0.45f, 0.3f, 1);
        UnitBuild archer;
        archer.templateId = "5002000000001";
        archer.entityId = 5002;
        archer.ranged = true;
        archer.range = 9;
        // Raised from the default 6 to equal the range of 9, so the search sphere reaches as far
        // as the archer shoots.
        archer.searchRadius = 9;
        archer.summoned = true;
        // Its behaviour list reaches the caster whatever its actions are.
        archer.spellCaster = true;
        archer.color = engine::Color(0.35f, 0.5f, 0.3f, 1);
        // Between its shots it pauses now and then, holding its ground.
        archer.actions = [] {
            // Made inside the lambda so that each archer gets its own action objects; created
            // outside and captured, they would be shared by all archers.
            auto pause = std::make_shared<DelayUnitBattleBehaviourAction>();
            pause->waitTime = 2;
            auto hold = std::make_shared<DontMoveUnitBattleBehaviourAction>();
            hold->additionalData.ChanceDoAction = 0.5f;
            return std::vector<std::shared_ptr<UnitBattleBehaviourAction>>{pause, hold};
        };
        return std::vector<UnitBuild>{brawler, archer};
    }();
    return builds;
}

void UnitTemplates::Register() {
    engine::Templates::Register(kArrowTemplate, [](engine::Transform* parent) { return BuildArrow(parent); });
    engine::Templates::Register(kDeathParticle, [](engine::Transform* parent) { return BuildDeathParticle(parent); });
    // The builder captures its own copy of the build, so it does not depend on the loop variable
    // when a unit is made later.
    for (const auto& build : SummonBuilds())
        engine::Templates::Register(build.templateId, [build](engine::Transform* parent) { return Build(build, parent); });
}

}  // namespace qel
