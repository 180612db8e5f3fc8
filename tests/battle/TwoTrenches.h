#pragma once
// Two trenches for tests: team 0's along x at z = 0, team 1's at z = 10, four points 2
// apart (x 0..6) each, under a "TrenchManager" the battle flow finds.
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/World.h"

#include <functional>
#include <string>
#include <vector>

namespace qel::test {

struct TwoTrenches {
    std::vector<TrenchPoint*> points[2];

    // `extra` adds components to each trench's object, inside the build scope, so their
    // values are set before they wake.
    void Build(const std::function<void(engine::GameObject*, int team)>& extra = {}) {
        auto* manager = engine::GameObject::Create("TrenchManager")->AddComponent<TrenchManager>();
        for (int team = 0; team < 2; ++team) {
            engine::BuildScope scope;
            auto* go = engine::GameObject::Create("Trench" + std::to_string(team));
            auto* trench = go->AddComponent<Trench>();
            go->AddComponent<TrenchNavMove>();
            auto* parent = engine::GameObject::Create("Points", go->transform());
            trench->pointsParent = parent->transform();
            for (int i = 0; i < 4; ++i) {
                auto* p = engine::GameObject::Create("P" + std::to_string(i), parent->transform());
                p->transform()->setPosition({2.0f * i, 0, 10.0f * team});
                points[team].push_back(p->AddComponent<TrenchPoint>());
            }
            if (extra) extra(go, team);
            manager->trenches.emplace_back(trench);
        }
    }
};

}  // namespace qel::test
