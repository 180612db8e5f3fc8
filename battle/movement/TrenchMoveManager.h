#pragma once
// Choosing a walk along the trench: offers the free points the acting personage can reach
// with its move points, takes the player's tap on one (the AI passes its choice), charges
// the steps and starts the walk. One walker is served at a time.
#include "engine/Object.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace qel {

class InGamePersonage;
class TrenchMoveComponent;
class TrenchPoint;

class TrenchMoveManager {
public:
    static constexpr float POINT_OFFSET = 0;
    // How many graph layers a walk's cost is searched over.
    static constexpr int MaxCostSteps = 256;

    // The offered points; none for a personage without a point or without move points.
    static std::vector<TrenchPoint*> ShowAvailablePoints(InGamePersonage* personage, std::function<void()> onAction,
                                                         std::function<void()> onComplete, bool isEnemy);
    static void HideAvailablePoints();
    // Drops the current user when it is trenchMove, or for none.
    static void ClearCache(TrenchMoveComponent* trenchMove);
    static TrenchMoveComponent* CurrentUser();
    // A tap on a highlighted point, or the AI's choice. A point the walker cannot reach is
    // refused before anything starts.
    static void OnSelectPoint(TrenchPoint* point);
    static TrenchPoint* LastSelectedPoint();
    // No personage on the point (a blockMove point counts as taken).
    static bool CanMoveTo(TrenchPoint* point);

    // Queries for the AI; nothing without a current point.
    static std::optional<std::vector<TrenchPoint*>> GetAvailablePoints(TrenchPoint* currentPoint, int moveSpeed);
    static std::optional<std::vector<TrenchPoint*>> GetClosesPoints(TrenchPoint* currentPoint, int moveSpeed);
    static std::optional<std::vector<TrenchPoint*>> GetAvailablePath(TrenchPoint* currentPoint, TrenchPoint* needPoint,
                                                                     int moveSpeed);
    static std::optional<std::vector<TrenchPoint*>> GetAllPoints(TrenchPoint* currentPoint);

    static std::vector<engine::RaycastHit> RaycastAllUnderMouse(engine::Camera* camera, float maxDistance,
                                                                int layerMask, engine::QueryTriggerInteraction triggers,
                                                                bool sortByDistance);

private:
    static void EnsureHooked();
    static void OnUpdate();
    static void OnFinishLevel();
    static void OnCompleteMove(TrenchMoveComponent* walker);
};

}  // namespace qel
