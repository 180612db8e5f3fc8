#pragma once
// Battle units for tests: the real unit templates on a flat walkable floor (40 by 40 around
// the origin), fixture entities 9401 to 9405, and plain targets from the combat support.
#include "combat/CombatTestSupport.h"
#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/templates/UnitTemplates.h"
#include "combat/units/MeleUnit.h"
#include "combat/units/NavMeshMove.h"
#include "combat/units/RangeUnit.h"
#include "combat/units/SearchTarget.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

namespace qel::test {

inline constexpr int kSwordsman = 9401;
inline constexpr int kStrongSwordsman = 9402;
inline constexpr int kArcher = 9403;
inline constexpr int kSpellSword = 9404;
inline constexpr int kUnarmed = 9405;

struct BattleUnit {
    engine::GameObject* go = nullptr;
    BattleUnitBase* unit = nullptr;
    Health* health = nullptr;
    SearchTarget* search = nullptr;
    NavMeshMove* move = nullptr;
    AnimationEventsHandler* events = nullptr;
    engine::Animator* animator = nullptr;
    MeleUnit* melee() const { return dynamic_cast<MeleUnit*>(unit); }
    RangeUnit* ranged() const { return dynamic_cast<RangeUnit*>(unit); }
};

class UnitTest : public CombatTest {
protected:
    static void Floor(engine::Vector3 centre = {0, 0, 0}, engine::Vector3 size = {40, 0.2f, 40}) {
        auto* go = engine::GameObject::Create("Floor");
        go->transform()->setPosition(centre - engine::Vector3(0, size.y / 2, 0));
        go->AddComponent<engine::NavMeshSource>()->SetBox(engine::Vector3(0), size);
    }
    // A unit of the template family, placed and given its side; with `quiet` its animator
    // is off, so only the events a test sends reach it.
    static BattleUnit Spawn(UnitBuild build, engine::Vector3 at, HealthType side, bool quiet = true) {
        BattleUnit u;
        {
            engine::BuildScope scope;
            u.go = UnitTemplates::Build(build);
            u.go->transform()->setPosition(at);
        }
        u.unit = u.go->GetComponent<BattleUnitBase>();
        u.health = u.go->GetComponent<Health>();
        u.search = u.go->GetComponentInChildren<SearchTarget>(true);
        u.move = u.go->GetComponent<NavMeshMove>();
        u.events = u.go->GetComponent<AnimationEventsHandler>();
        u.animator = u.go->GetComponent<engine::Animator>();
        if (quiet) u.animator->setEnabled(false);
        u.unit->SetBattleSide(side);
        return u;
    }
    static UnitBuild Melee(int entity = kSwordsman) {
        UnitBuild b;
        b.templateId = "unit-melee";
        b.entityId = entity;
        return b;
    }
    static UnitBuild Ranged(int entity = kArcher) {
        UnitBuild b = Melee(entity);
        b.templateId = "unit-ranged";
        b.ranged = true;
        return b;
    }
    // A plain unit (no battle unit) standing at `at`, found by searches through its hitbox.
    static Unit Target(HealthType side, engine::Vector3 at, const std::string& name = "Target") {
        UnitOptions o;
        o.entity = kEnemy;
        o.side = side;
        o.name = name;
        o.shield = false;
        o.mana = false;
        Unit t = MakeUnit(o);
        t.go->transform()->setPosition(at);
        return t;
    }
    static void Run(double seconds) { engine::Engine::RunSeconds(seconds); }
};

}  // namespace qel::test
