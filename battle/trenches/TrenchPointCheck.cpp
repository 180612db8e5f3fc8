/*
 * Runs the real trench setup on a built scene and then asks, point by point, whether the mesh is
 * near enough and whether the step graph gives the point a neighbour. The managers' trenches come
 * first and loose ones after, each taken once. The setup changes the scene's objects: points take
 * up what stands on them and hook their barricades, just as in battle.
 */
#include "battle/trenches/TrenchPointCheck.h"

#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

#include <algorithm>

namespace qel {

int TrenchPointCheck::Check(engine::Scene scene, std::ostream& out) {
    int problems = 0;
    const std::string name = scene.name();
    // The trenches as the battle numbers them: by their managers, else as found.
    std::vector<Trench*> trenches;
    for (auto* m : engine::Find::ObjectsOfType<TrenchManager>(true))
        if (m->gameObject()->scene() == scene)
            for (auto* t : m->Trenches())
                if (t && std::find(trenches.begin(), trenches.end(), t) == trenches.end()) trenches.push_back(t);
    for (auto* t : engine::Find::ObjectsOfType<Trench>(true))
        if (t->gameObject()->scene() == scene && std::find(trenches.begin(), trenches.end(), t) == trenches.end())
            trenches.push_back(t);
    for (std::size_t i = 0; i < trenches.size(); ++i) {
        Trench* trench = trenches[i];
        trench->Initialization(static_cast<int>(i));
        const auto* nav = trench->TrenchNavigation();
        // The same areas the graph was built with, so both tests agree on what is walkable.
        const int mask = nav ? nav->areaMask : engine::NavMesh::AllAreas;
        for (auto* p : trench->GetPoints()) {
            const std::string where = "scene " + name + ": trench " + std::to_string(i) + " point '" +
                                      p->gameObject()->name() + "'";
            engine::NavMeshHit hit;
            // Stricter than the graph's default sampleMaxDist of 0.8: a point 0.5 off the mesh can
            // have neighbours and is still reported.
            if (!engine::NavMesh::SamplePosition(p->transform()->position(), hit, MaxOffMesh, mask)) {
                out << where << " lies more than " << MaxOffMesh << " from the navigation mesh\n";
                ++problems;
            } else if (!nav || nav->Neighbors1Step(p).empty()) {
                // A point yields one line at most, as this is tried only near the mesh.
                out << where << " has no neighbour a step away\n";
                ++problems;
            }
        }
    }
    return problems;
}

}  // namespace qel
