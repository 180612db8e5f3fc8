#pragma once
// The level scenes of the level table, each with its own layout: ground joining two
// opposing trenches with walls behind them, the trench points with their tap colliders,
// highlights and barricades, the battle's services with the scene's fixed configuration,
// the level and main cameras; the tutorial scenes also hold the panel whose tap starts the
// battle (the others start from the battle window, through the opponent search).
#include <string>
#include <vector>
#if QEL_DEVTOOLS
#include <functional>
#endif

namespace qel {

struct BattleLevelLayout {
    std::string scene;
    float trenchDistance = 16;  // between the two rows of points
    int pointCount = 6;
    float spacing = 2;
    std::vector<int> team0, team1;  // personage entities of the fixed configuration
    std::vector<int> blockMove;     // point indexes nobody stands on
    std::vector<int> barricades;    // team 0's point indexes with a barricade; team 1 mirrored
};

class BattleLevelScenes {
public:
    static const std::vector<BattleLevelLayout>& Layouts();
    // Registers every scene of the table in place of the bare level scene.
    static void Register();
    static void Build(const BattleLevelLayout& layout);
    // "VokTutor1" to "VokTutor4": the first levels a new player meets.
    static bool IsTutorialScene(const std::string& scene);
#if QEL_DEVTOOLS
    // The developer tools' part of every level scene, built last; kept across resets like
    // the scene registrations themselves.
    static void SetDeveloperPart(std::function<void(const BattleLevelLayout&)> build);
#endif
};

}  // namespace qel
