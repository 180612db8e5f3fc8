#pragma once
// The trenches of a level scene, one per team in the order set in the scene (trench i is
// team i's). The battle flow initialises them and has the teams placed at battle start.
#include "engine/Object.h"

#include <vector>

namespace qel {

class InGamePersonage;
class Trench;

class TrenchManager : public engine::Component {
public:
    std::vector<engine::Ref<Trench>> trenches;  // set in the scene

    std::vector<Trench*> Trenches() const;
    // Trench i gets team id i.
    void Initialization();
    // Each personage, in list order, on its own random free point of its team's trench,
    // moved onto the point and turned its way.
    void SetPersonagesOnTrench(int teamId, const std::vector<InGamePersonage*>& personages);
    // Null, with "Wrong teamId :" logged, for a team without a trench.
    Trench* GetTeamTrench(int teamId) const;
};

}  // namespace qel
