/*
 * Carries one move from the offer of points to the arrival. ShowAvailablePoints stores the walker
 * and the two callbacks and returns the points in reach, OnUpdate turns a tap into a point's
 * OnClick, and OnSelectPoint pays the steps and starts the walk. OnCompleteMove clears the stored
 * state and then calls the completion. That state is global and holds one walker at a time, so a
 * later offer replaces an earlier one.
 */
#include "battle/movement/TrenchMoveManager.h"

#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/flow/InGameManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"

namespace qel {
namespace {
// Step limit GetAllPoints uses to mean the whole graph.
constexpr int kAllPointsSteps = 999;
constexpr float kTapLength = 1000;

struct MoveState {
    engine::Ref<TrenchMoveComponent> currentUser;
    std::function<void()> onActionStart, onCompleteAction;
    engine::Ref<TrenchPoint> lastSelected;
    // Offered to the player, un-highlighted with every trench's points.
    std::vector<engine::Ref<TrenchPoint>> offered;
    bool hooked = false;
};
MoveState& S() { return engine::Global<MoveState>(); }

// Null without a walker, or when it has no OnTrenchObject. GraphOf accepts that null, so the two
// can be chained.
TrenchPoint* PointOf(const TrenchMoveComponent* walker) {
    auto* onTrench = walker ? walker->GetComponent<OnTrenchObject>() : nullptr;
    return onTrench ? onTrench->CurrentPoint() : nullptr;
}

TrenchNavMove* GraphOf(TrenchPoint* point) {
    auto* trench = point ? point->Trench() : nullptr;
    return trench ? trench->TrenchNavigation() : nullptr;
}
}  // namespace

void TrenchMoveManager::EnsureHooked() {
    auto& s = S();
    // The hooks are registered once and stay across levels; OnUpdate returns at once while no
    // walker is stored.
    if (s.hooked) return;
    s.hooked = true;
    engine::FramePhases::Register(engine::FramePhase::Update, 0, [] { OnUpdate(); });
    InGameManager::OnFinishLevel().Add(&OnFinishLevel);
}

std::vector<TrenchPoint*> TrenchMoveManager::ShowAvailablePoints(InGamePersonage* personage,
                                                                 std::function<void()> onAction,
                                                                 std::function<void()> onComplete, bool isEnemy) {
    EnsureHooked();
    auto& s = S();
    auto* walker = personage ? personage->MoveComponent() : nullptr;
    // A different walker still stored is logged but does not stop the new offer, which takes its
    // place.
    if (auto* other = s.currentUser.get(); other && other != walker)
        engine::Log::Error("WrongUser: {}/{}", other->gameObject()->name(),
                           personage ? personage->gameObject()->name() : std::string("null"));
    s.onActionStart = std::move(onAction);
    s.onCompleteAction = std::move(onComplete);
    std::vector<TrenchPoint*> points;
    // A walker with 4 points left is offered free points up to 4 steps away. One that stands on no
    // point gets an empty list, the same as one with nowhere to go.
    if (walker)
        if (auto offer = GetAvailablePoints(PointOf(walker), walker->LeftSpeed)) points = std::move(*offer);
    s.currentUser = walker;
    // For an enemy the points are returned without being highlighted or recorded as offered.
    if (!isEnemy)
        for (auto* p : points) {
            p->Highlight(true);
            s.offered.emplace_back(p);
        }
    return points;
}

void TrenchMoveManager::HideAvailablePoints() {
    auto& s = S();
    // This pass does not need the trench manager, so the offered points lose their highlight even
    // when there is none.
    for (auto& p : s.offered)
        if (auto* point = p.get()) point->Highlight(false);
    s.offered.clear();
    if (auto* manager = InGameManager::TrenchManager())
        for (auto* trench : manager->Trenches())
            if (trench)
                for (auto* p : trench->GetPoints()) p->Highlight(false);
}

void TrenchMoveManager::ClearCache(TrenchMoveComponent* trenchMove) {
    auto& s = S();
    // A named walker clears the state just when it is the current one, so a walker arriving late
    // cannot drop another's pending move. Null clears whatever is stored.
    if (trenchMove && trenchMove != s.currentUser.get()) return;
    s.currentUser.reset();
    s.onActionStart = nullptr;
    s.onCompleteAction = nullptr;
}

TrenchMoveComponent* TrenchMoveManager::CurrentUser() { return S().currentUser.get(); }

TrenchPoint* TrenchMoveManager::LastSelectedPoint() { return S().lastSelected.get(); }

void TrenchMoveManager::OnSelectPoint(TrenchPoint* point) {
    auto& s = S();
    // Recorded before the checks, so LastSelectedPoint also reports a point that started no walk.
    s.lastSelected = point;
    auto* walker = s.currentUser.get();
    if (!walker || !point) return;
    auto* graph = GraphOf(point);
    // The cost is counted from where the walker stands now, so this has to come before AddObject
    // hands it to the new point. No graph gives -1, the same as no route.
    const int steps = graph ? graph->StepsBetween(point, PointOf(walker), MaxCostSteps) : -1;
    if (steps < 0) {
        // Paying -1 would add a move point; nothing starts for a point off the walker's graph.
        engine::Log::Error("Unreachable point: {}", point->gameObject()->name());
        return;
    }
    // Calls a copy, since the callback may clear or replace the stored one while it runs.
    if (auto start = s.onActionStart) start();
    walker = s.currentUser.get();  // the action start may end the walker's object
    if (!walker) return;
    walker->RemovePoints(steps);
    // The walker is added to its new point as the walk starts, not when it arrives.
    if (auto* onTrench = walker->GetComponent<OnTrenchObject>()) point->AddObject(onTrench, false, false);
    // The walk ends POINT_OFFSET below the point's own position.
    const engine::Vector3 target = point->transform()->position() - engine::Vector3(0, 1, 0) * POINT_OFFSET;
    walker->MoveToPosition(&OnCompleteMove, target, point->transform()->forward());
    HideAvailablePoints();
}

void TrenchMoveManager::OnCompleteMove(TrenchMoveComponent* walker) {
    engine::Log::Info("CompleteMove");
    auto& s = S();
    // Copied before ClearCache empties it and called after, so that a completion offering the next
    // move does not have its fresh state wiped.
    auto done = s.onCompleteAction;
    ClearCache(walker);
    if (done) done();
}

bool TrenchMoveManager::CanMoveTo(TrenchPoint* point) {
    // Objects of other types on the point do not rule it out.
    return point && !point->ContainsType(OnTrenchObjectType::Personage);
}

std::optional<std::vector<TrenchPoint*>> TrenchMoveManager::GetAvailablePoints(TrenchPoint* currentPoint,
                                                                               int moveSpeed) {
    // No value means there is no point to start from; an empty list means nothing is in reach, as
    // with a moveSpeed of 0.
    if (!currentPoint) return std::nullopt;
    std::vector<TrenchPoint*> out;
    if (auto* graph = GraphOf(currentPoint); graph && moveSpeed > 0)
        for (auto* p : graph->ReachableWithinSteps(currentPoint, moveSpeed))
            if (CanMoveTo(p)) out.push_back(p);
    return out;
}

std::optional<std::vector<TrenchPoint*>> TrenchMoveManager::GetClosesPoints(TrenchPoint* currentPoint, int moveSpeed) {
    if (!currentPoint) return std::nullopt;
    auto* graph = GraphOf(currentPoint);
    // Unlike GetAvailablePoints this keeps points held by personages and passes moveSpeed to the
    // graph unchecked.
    return graph ? graph->ReachableWithinSteps(currentPoint, moveSpeed) : std::vector<TrenchPoint*>{};
}

std::optional<std::vector<TrenchPoint*>> TrenchMoveManager::GetAvailablePath(TrenchPoint* currentPoint,
                                                                             TrenchPoint* needPoint, int moveSpeed) {
    if (!currentPoint) return std::nullopt;
    std::vector<TrenchPoint*> out;
    if (auto* graph = GraphOf(currentPoint))
        for (auto* p : graph->ShortestPathCapped(currentPoint, needPoint, moveSpeed))
            if (CanMoveTo(p)) out.push_back(p);
    return out;
}

std::optional<std::vector<TrenchPoint*>> TrenchMoveManager::GetAllPoints(TrenchPoint* currentPoint) {
    return GetClosesPoints(currentPoint, kAllPointsSteps);
}

std::vector<engine::RaycastHit> TrenchMoveManager::RaycastAllUnderMouse(engine::Camera* camera, float maxDistance,
                                                                        int layerMask,
                                                                        engine::QueryTriggerInteraction triggers,
                                                                        bool sortByDistance) {
    return PersonageAbilitiesManager::RaycastAllUnderMouse(camera, maxDistance, layerMask, triggers, sortByDistance);
}

void TrenchMoveManager::OnUpdate() {
    // Rays are cast just on the frame the button goes down, and not without a stored walker.
    if (!S().currentUser || !engine::Input::GetMouseButtonDown(0)) return;
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const auto ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    for (auto& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kTapLength,
                                                 engine::LayerMask::DefaultRaycastLayers,
                                                 engine::QueryTriggerInteraction::Ignore)) {
        auto* point = hit.collider ? hit.collider->GetComponentInParent<TrenchPoint>() : nullptr;
        // Hits that belong to no point are skipped, so a wall or a body in front does not swallow
        // the tap.
        if (!point) continue;
        point->OnClick();
        // Stopping at the first point found keeps one tap from clicking several that lie along the
        // ray.
        return;
    }
}

void TrenchMoveManager::OnFinishLevel() {
    // A move still pending at the end of the level is dropped without its completion being called.
    HideAvailablePoints();
    ClearCache(nullptr);
}

}  // namespace qel
