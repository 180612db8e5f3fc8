#pragma once
// Two sides of battle units facing each other for the units' benchmarks: unit i is built
// from build(i), even ones on the Ally side at negative z, odd ones on the Enemy side, ten
// to a row; immortal, so the fight never thins out.
#include "combat/health/Health.h"
#include "combat/templates/UnitTemplates.h"
#include "combat/units/BattleUnitBase.h"
#include "engine/BuildScope.h"
#include "engine/World.h"

#include <functional>

namespace qel::bench {

struct FightLayout {
    float firstX = -12;  // the row's first unit
    float stepX = 2.5f;  // between units of a row
    float rowZ = 6;      // each side's first row, this far from z = 0
    float stepZ = 1.5f;  // between rows
};

inline void PlaceUnitFight(int n, const std::function<UnitBuild(int)>& build, const FightLayout& at) {
    for (int i = 0; i < n; ++i) {
        const UnitBuild b = build(i);
        const int side = i % 2;
        engine::GameObject* go;
        {
            engine::BuildScope scope;
            go = UnitTemplates::Build(b);
            const float x = static_cast<float>(i / 2 % 10) * at.stepX + at.firstX;
            const float z = at.rowZ + static_cast<float>(i / 20) * at.stepZ;
            go->transform()->setPosition({x, 0, side == 0 ? -z : z});
        }
        auto* unit = go->GetComponent<BattleUnitBase>();
        unit->SetBattleSide(side == 0 ? HealthType::Ally : HealthType::Enemy);
        unit->SetState(BattleUnitState::Idle);
        go->GetComponent<Health>()->SetImmortal(true);
    }
}

}  // namespace qel::bench
