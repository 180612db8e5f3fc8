#pragma once
// Choosing a walk along the trench, for now only what the action modes and a tapped point
// call: it keeps the walker being served, its callbacks and the last tapped point. Offering
// points and walking come with the trench movement itself.
#include <functional>
#include <vector>

namespace qel {

class InGamePersonage;
class TrenchMoveComponent;
class TrenchPoint;

class TrenchMoveManager {
public:
    static constexpr float POINT_OFFSET = 0;

    static std::vector<TrenchPoint*> ShowAvailablePoints(InGamePersonage* personage, std::function<void()> onAction,
                                                         std::function<void()> onComplete, bool isEnemy);
    static void HideAvailablePoints();
    // Drops the current user when it is trenchMove, or for none.
    static void ClearCache(TrenchMoveComponent* trenchMove);
    static TrenchMoveComponent* CurrentUser();
    // A tap on a highlighted point, or the AI's choice.
    static void OnSelectPoint(TrenchPoint* point);
    static TrenchPoint* LastSelectedPoint();
};

}  // namespace qel
