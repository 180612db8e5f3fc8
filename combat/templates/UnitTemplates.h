#pragma once
// The autonomous battle units' templates: a body on a kinematic rigid body with its hit
// collider and effect receiver, stats, health, animator, a navigation agent with its
// mover, the unit class (melee or ranged), a sphere-trigger target search on a child and an
// after-battle behaviour. Never pooled: a released summon is dead and must not come back.
#include "engine/Color.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class UnitBattleBehaviourAction;

enum class AfterBattleKind { None, Stop, GoToStartPosition };

struct UnitBuild {
    std::string templateId;
    int entityId = 0;
    bool ranged = false;
    float searchRadius = 6;
    float activeSearchRadius = 15;
    float range = 8;          // ranged units
    float agentSpeed = 3;     // metres a second, the agent's own
    float width = 0.8f;       // Health.UnitWidth
    bool spellCaster = false;
    AfterBattleKind afterBattle = AfterBattleKind::Stop;
    bool heightMechanic = false;
    bool summoned = false;   // carries SummonedUnit
    bool spellUse = false;   // casts its entity's spells by chance (needs spellCaster)
    // Makes the scripted battle list afresh for each instance; none: no list.
    std::function<std::vector<std::shared_ptr<UnitBattleBehaviourAction>>()> actions;
    engine::Color color{0.6f, 0.6f, 0.6f, 1};
};

class UnitTemplates {
public:
    static constexpr const char* kController = "BattleUnit";
    // A ranged unit's flying arrow (pooled: it ends itself).
    static constexpr const char* kArrowTemplate = "201766864896";

    static engine::GameObject* Build(const UnitBuild& build, engine::Transform* parent = nullptr);
    // The death burst every staged death spawns (pooled: it ends itself).
    static constexpr const char* kDeathParticle = "781708957184";

    // Registers the arrow, the death burst and the summoned units' templates.
    static void Register();
    // Binds a death staging to the unit's death: the body (`view`) is hidden and a grave
    // raised once a flung body has come to rest, with a burst and the "Death" sound; the
    // ragdoll stages the flight, so there is no hop. Call inside the template's build scope.
    static void AddDeathStaging(engine::GameObject* unit, engine::GameObject* view);
    // The summoned units' builds: a melee one and a ranged one.
    static const std::vector<UnitBuild>& SummonBuilds();
};

}  // namespace qel
